// The input decoder's escape sequences: keys as xterm, rxvt and the Linux
// console send them, and mouse reports.
#include <array>
#include <charconv>

#include "forms/terminal/input_decoder.h"

namespace forms::terminal {
namespace {

// Longer control sequences are skipped to their end without being held.
constexpr std::size_t kLongestSequence = 64;

bool IsParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Numbers separated by ';' (an empty one is 0); nothing when anything else
// is in the way or a number is absurdly large.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (;;) {
    std::size_t end = std::min(text.find(';'), text.size());
    std::string_view part = text.substr(0, end);
    int value = 0;
    if (!part.empty()) {
      if (part.size() > 6) return std::nullopt;
      auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      if (error != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    }
    numbers.push_back(value);
    if (end == text.size()) return numbers;
    text.remove_prefix(end + 1);
  }
}

// The Ctrl+function key for a function key number 4..10, if the runtime has one.
std::optional<Key> CtrlFunctionKey(int number) {
  switch (number) {
    case 4:
      return Key::CtrlF4;
    case 5:
      return Key::CtrlF5;
    case 7:
      return Key::CtrlF7;
    case 8:
      return Key::CtrlF8;
    case 9:
      return Key::CtrlF9;
    case 10:
      return Key::CtrlF10;
    default:
      return std::nullopt;
  }
}

// The function key that "CSI n ~" (xterm, VT220) or "CSI n ^" (rxvt) names.
int FunctionKeyOfCode(int code) {
  switch (code) {
    case 14:
      return 4;
    case 15:
      return 5;
    case 17:
      return 6;
    case 18:
      return 7;
    case 19:
      return 8;
    case 20:
      return 9;
    case 21:
      return 10;
    default:
      return 0;
  }
}

std::optional<Key> CursorKey(unsigned char final) {
  switch (final) {
    case 'A':
      return Key::Up;
    case 'B':
      return Key::Down;
    case 'C':
      return Key::Right;
    case 'D':
      return Key::Left;
    case 'H':
      return Key::Home;
    case 'F':
      return Key::End;
    default:
      return std::nullopt;
  }
}

// The application keypad's keys that stand for characters (SS3 j..y, SS3 X).
std::optional<std::uint8_t> KeypadCharacter(unsigned char final) {
  static constexpr std::string_view kKeys = "jklmnopqrstuvwxy";
  static constexpr std::string_view kChars = "*+,-./0123456789";
  if (final == 'X') return '=';
  std::size_t at = kKeys.find(static_cast<char>(final));
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(kChars[at]);
}

}  // namespace

InputDecoder::Step InputDecoder::ParseEscape(std::string_view bytes, bool give_up) const {
  auto escape = [] { return Step{.used = 1, .input = Event{KeyEvent{Key::Escape}}}; };
  if (bytes.size() == 1) return give_up ? escape() : Step{.need_more = true};
  auto c = static_cast<unsigned char>(bytes[1]);
  switch (c) {
    case '[':
      return ParseCsi(bytes, give_up);
    case 'O':
      return ParseSs3(bytes, give_up);
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':  // OSC, DCS, APC, PM, SOS
      return Step{.used = 2, .mode = Mode::SkipString};
    case ' ':
      return Step{.used = 2, .input = Event{KeyEvent{Key::AltSpace}}};
    case '-':
      return Step{.used = 2, .input = Event{KeyEvent{Key::AltMinus}}};
    case 0x1B: {
      // Esc and at once another Esc: the first is a key of its own, and what
      // follows is read by itself, except a plain F4 (rxvt's Alt+F4). A
      // third Esc cannot start F4, and keeps this from going deep.
      if (bytes.size() > 2 && bytes[2] == '\033') return escape();
      Step inner = ParseEscape(bytes.substr(1), give_up);
      if (inner.need_more) return inner;
      if (inner.plain_f4) return Step{.used = 1 + inner.used, .input = Event{KeyEvent{Key::AltF4}}};
      return escape();
    }
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F) return escape();  // no sequence goes on with a control byte
  if (c >= 0x80 && options_.utf8) {
    // Alt with a character: swallowed with the whole character.
    Step inner = ParseText(bytes.substr(1), give_up);
    if (inner.need_more) return inner;
    return Step{.used = 1 + inner.used};
  }
  return Step{.used = 2};  // Alt with a character: nothing here
}

InputDecoder::Step InputDecoder::ParseCsi(std::string_view bytes, bool give_up) const {
  auto wait_or_drop = [&] {
    return give_up ? Step{.used = bytes.size()} : Step{.need_more = true};
  };
  if (bytes.size() == 2) return wait_or_drop();
  auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (at(2) == 'M') {  // X10 mouse report: three raw bytes, each 32 more than its value
    if (bytes.size() < 6) return wait_or_drop();
    Step step{.used = 6};
    if (at(4) > 32 && at(5) > 32) {
      step.mouse =
          MouseReport{.code = at(3) - 32, .x10 = true, .col = at(4) - 33, .row = at(5) - 33};
    }
    return step;
  }
  if (at(2) == '[') {  // the Linux console's F1..F5: CSI [ A .. CSI [ E
    if (bytes.size() < 4) return wait_or_drop();
    return Step{.used = 4, .plain_f4 = at(3) == 'D'};
  }
  std::size_t i = 2;
  while (i < bytes.size() && IsParameter(at(i))) ++i;
  std::string_view params = bytes.substr(2, i - 2);
  std::size_t intermediates = i;
  while (i < bytes.size() && IsIntermediate(at(i))) {
    // rxvt's Shift forms end in '$' (CSI 7 $): take it as the final byte.
    if (at(i) == '$' && i == intermediates && !params.empty() && Numbers(params)) {
      return Step{.used = i + 1};
    }
    ++i;
  }
  if (i == bytes.size()) {
    if (i >= kLongestSequence) return Step{.used = i, .mode = Mode::SkipSequence};
    return wait_or_drop();
  }
  if (!IsFinal(at(i))) return Step{.used = i};  // broken off: drop what came
  Step step{.used = i + 1};
  if (i > intermediates) return step;
  unsigned char final = at(i);

  if (params.starts_with('<')) {  // SGR mouse report: CSI < code ; column ; row M/m
    auto n = Numbers(params.substr(1));
    if ((final == 'M' || final == 'm') && n && n->size() == 3 && (*n)[1] >= 1 && (*n)[2] >= 1) {
      step.mouse = MouseReport{
          .code = (*n)[0], .release = final == 'm', .col = (*n)[1] - 1, .row = (*n)[2] - 1};
    }
    return step;
  }
  if (params.starts_with('>') && final == 'c') {  // the answer to CSI > c
    auto id = Numbers(params.substr(1));
    if (id && id->size() >= 2) step.input = TerminalId{(*id)[0], (*id)[1]};
    return step;
  }
  if (params.starts_with('?') && final == 'c') {  // the answer to CSI c, asked last
    step.answers_in = true;
    return step;
  }
  auto n = Numbers(params);
  if (!n) return step;  // other private forms ('?', '>' ...): not keys
  int first = n->empty() ? 0 : (*n)[0];
  int modifier = n->size() > 1 ? (*n)[1] : 1;
  auto key = [&step](Key k) { step.input = Event{KeyEvent{k}}; };

  if (final == '~' && first == 200 && n->size() == 1) {
    step.mode = Mode::Paste;  // up to CSI 201 ~
  } else if (auto cursor = CursorKey(final); cursor && first <= 1) {
    if (modifier == 1) key(*cursor);
  } else if (final == 'R' && n->size() == 2 && first >= 2 && (*n)[1] >= 1) {
    step.input = CursorReport{first - 1, (*n)[1] - 1};  // CSI 1 ; m R is F3 with modifiers
  } else if (final == 'Z' && n->empty()) {
    key(Key::BackTab);
  } else if (final == 'S' && first <= 1) {  // xterm's F4 with modifiers: CSI 1;5S
    if (modifier == 1) step.plain_f4 = true;
    if (modifier == 3) key(Key::AltF4);
    if (modifier == 5) key(Key::CtrlF4);
  } else if (final == '~') {
    int function = FunctionKeyOfCode(first);
    if (modifier == 1 && (first == 1 || first == 7)) key(Key::Home);
    if (modifier == 1 && (first == 4 || first == 8)) key(Key::End);
    if (modifier == 1 && first == 3) key(Key::Delete);
    if (modifier == 1 && function == 4) step.plain_f4 = true;
    if (modifier == 3 && function == 4) key(Key::AltF4);
    if (modifier == 5) {
      if (auto ctrl = CtrlFunctionKey(function)) key(*ctrl);
    }
  } else if (final == '^' && n->size() == 1) {  // rxvt's Ctrl forms: CSI 14 ^
    if (auto ctrl = CtrlFunctionKey(FunctionKeyOfCode(first))) key(*ctrl);
  }
  return step;
}

// SS3: the cursor and keypad keys in application mode, F1..F4, and older
// terminals' modified F4 (SS3 5 S, SS3 1;5 S).
InputDecoder::Step InputDecoder::ParseSs3(std::string_view bytes, bool give_up) const {
  constexpr std::size_t kLongest = 16;
  std::size_t i = 2;
  while (i < bytes.size() && i < kLongest && IsParameter(static_cast<unsigned char>(bytes[i]))) ++i;
  if (i == bytes.size()) return give_up ? Step{.used = i} : Step{.need_more = true};
  auto final = static_cast<unsigned char>(bytes[i]);
  if (!IsFinal(final)) return Step{.used = i};
  Step step{.used = i + 1};
  auto n = Numbers(bytes.substr(2, i - 2));
  if (!n) return step;
  int modifier = n->empty() ? 1 : n->back();
  if (n->size() > 2 || (n->size() == 2 && (*n)[0] > 1)) return step;
  auto key = [&step](Key k) { step.input = Event{KeyEvent{k}}; };
  if (final == 'S') {
    if (modifier == 1) step.plain_f4 = true;
    if (modifier == 3) key(Key::AltF4);
    if (modifier == 5) key(Key::CtrlF4);
    return step;
  }
  if (modifier != 1) return step;
  if (auto cursor = CursorKey(final)) {
    key(*cursor);
  } else if (final == 'M') {
    key(Key::Enter);
  } else if (auto ch = KeypadCharacter(final)) {
    step.input = Event{KeyEvent{Key::Char, *ch}};
  }
  return step;
}

}  // namespace forms::terminal
