// Short forms for the inputs the decoder's tests expect, and a run of a
// decoder over pieces of input, shared by the decoder's tests.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "forms/event.h"
#include "forms/terminal/input_decoder.h"

namespace forms::terminal::decoder_inputs {

inline Input K(Key key) { return Event{KeyEvent{key}}; }
inline Input C(unsigned char ch) { return Event{KeyEvent{Key::Char, ch}}; }
inline Input M(MouseAction action, MouseButton button, int col, int row) {
  return Event{MouseEvent{action, button, col, row}};
}
inline constexpr auto Press = MouseAction::Press;
inline constexpr auto Release = MouseAction::Release;
inline constexpr auto Drag = MouseAction::Drag;

// The time a run starts at: tests pass times in, so any fixed one will do.
inline constexpr InputDecoder::Clock::time_point kStart{};

// Feeds the pieces one after another, taking events at kStart after each,
// and then a second later, when the Esc wait has run out.
inline std::vector<Input> DecodePieces(InputDecoder& decoder,
                                       const std::vector<std::string>& pieces) {
  std::vector<Input> events;
  for (const std::string& piece : pieces) {
    decoder.Feed(piece);
    while (auto input = decoder.Next(kStart)) events.push_back(*input);
  }
  while (auto input = decoder.Next(kStart + std::chrono::seconds(1))) events.push_back(*input);
  return events;
}

}  // namespace forms::terminal::decoder_inputs
