// Fuzzes the input decoder: any bytes, split anywhere, at any times. It must
// not crash, hold more than one unfinished sequence, or make an invalid event.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forms/terminal/input_decoder.h"

namespace {

using namespace forms::terminal;
using forms::Key;

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckValid(const Input& input) {
  if (const auto* report = std::get_if<CursorReport>(&input))
    Check(report->row >= 1 && report->col >= 0);
  const forms::Event* event = std::get_if<forms::Event>(&input);
  if (event == nullptr) return;  // Ctrl+Z, or the terminal's answers
  Check(!std::holds_alternative<forms::HangupEvent>(*event));
  if (const auto* key = std::get_if<forms::KeyEvent>(event)) {
    Check(!forms::KeyName(key->key).empty());  // a key, whatever keys there are
    Check((key->key == Key::Char || key->key == Key::Pasted) == (key->ch != 0));
  } else if (const auto* mouse = std::get_if<forms::MouseEvent>(event)) {
    Check(!forms::ActionName(mouse->action).empty());
    Check(!forms::ButtonName(mouse->button).empty());
    Check(mouse->col >= 0 && mouse->col < 1000000 && mouse->row >= 0 && mouse->row < 1000000);
  }
}

}  // namespace

// The first byte picks the locale, the key strings, the eighth-bit Alt and whether answers are
// waited for at first; then each piece is a length byte, a time step byte and that many bytes of
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  InputDecoder::Options options;
  options.escape_wait = std::chrono::milliseconds(50);
  options.utf8 = (data[0] & 1) == 0;
  if (data[0] & 2) options.key_strings = {{"\033[1;5S", Key::CtrlF4}, {"\033\t", Key::BackTab}};
  options.eight_bit_meta = (data[0] & 4) != 0;
  InputDecoder decoder(options);
  auto now = InputDecoder::Clock::time_point{};
  if (data[0] & 8) decoder.ExpectAnswers(now + std::chrono::milliseconds(1500));
  std::size_t at = 1;
  while (at + 2 <= size) {
    std::size_t length = std::min<std::size_t>(data[at], size - at - 2);
    now += std::chrono::milliseconds(data[at + 1] % 100);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + at + 2), length));
    at += 2 + length;
    while (auto input = decoder.Next(now)) CheckValid(*input);
    Check(decoder.held() <= 80);
    if (auto deadline = decoder.Deadline()) Check(*deadline > now);
  }
  now += std::chrono::seconds(1);
  while (auto input = decoder.Next(now)) CheckValid(*input);
  now += std::chrono::seconds(1);
  while (auto input = decoder.Next(now)) CheckValid(*input);
  Check(decoder.held() == 0 && !decoder.Deadline());
  return 0;
}
