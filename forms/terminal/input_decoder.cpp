// The input decoder's core: the buffer, the Esc wait, text, control keys, mouse events.
#include "forms/terminal/input_decoder.h"

#include <algorithm>
#include <utility>

#include "cp437/cp437.h"

namespace forms::terminal {
namespace {

bool IsControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

// Bytes taken once the buffer's read position passes this many: keeps the
// buffer from growing during a long paste without copying at every event.
constexpr std::size_t kCompactAt = 4096;

}  // namespace

std::ostream& operator<<(std::ostream& out, const Input& input) {
  if (const Event* event = std::get_if<Event>(&input)) return out << *event;
  if (const TerminalId* id = std::get_if<TerminalId>(&input))
    return out << "TerminalId{" << id->kind << ' ' << id->version << '}';
  if (const CursorReport* at = std::get_if<CursorReport>(&input))
    return out << "CursorReport{" << at->row << ' ' << at->col << '}';
  return out << "Suspend";
}

InputDecoder::InputDecoder(Options options) : options_(std::move(options)) {
  std::erase_if(options_.key_strings, [](const KeyString& k) {
    return k.bytes.size() < 2 || !IsControl(static_cast<unsigned char>(k.bytes[0]));
  });
}

void InputDecoder::Feed(std::string_view bytes) {
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ >= kCompactAt) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
  waiting_since_.reset();  // something came: the wait starts again
  fed_ = true;
}

void InputDecoder::ExpectAnswers(Clock::time_point until) { answers_until_ = until; }

std::optional<InputDecoder::Clock::time_point> InputDecoder::Deadline() const {
  if (!waiting_since_) return std::nullopt;
  return WaitEnd();
}

void InputDecoder::SetMode(Mode mode, Clock::time_point now) {
  if (mode == Mode::Paste && mode_ != Mode::Paste) paste_since_ = now;
  mode_ = mode;
}

InputDecoder::Clock::duration InputDecoder::Wait() const {
  return mode_ == Mode::Paste ? options_.paste_wait : options_.escape_wait;
}

// When the bytes held stop waiting for more. A paste waits no longer than
// its longest. While answers are due, those that may start one (a lone Esc,
// or CSI and parameter bytes so far) wait as long as answers are: over a
// slow link the rest may be a read away.
InputDecoder::Clock::time_point InputDecoder::WaitEnd() const {
  Clock::time_point end = *waiting_since_ + Wait();
  if (mode_ == Mode::Paste) return std::min(end, paste_since_ + options_.paste_longest);
  if (!answers_until_ || mode_ != Mode::Normal || *answers_until_ <= end) return end;
  std::string_view held = std::string_view(buffer_).substr(start_);
  bool answer = held == "\033" ||
                (held.starts_with("\033[") && std::all_of(held.begin() + 2, held.end(), [](char c) {
                   return c >= 0x30 && c <= 0x3F;
                 }));
  return answer ? *answers_until_ : end;
}

InputDecoder::Step InputDecoder::Run(std::string_view bytes, bool give_up) const {
  switch (mode_) {
    case Mode::Normal:
      return Parse(bytes, give_up);
    case Mode::Paste:
      return ParsePaste(bytes, give_up);
    default:
      return Skip(bytes, give_up);
  }
}

std::optional<Input> InputDecoder::Next(Clock::time_point now) {
  if (answers_until_ && now >= *answers_until_) answers_until_.reset();
  // A paste past its longest ends with what was read before then: bytes read
  // before that moment stay pasted however long they take to be taken (the
  // backend reads again only once the decoder has handed out all it holds),
  // bytes read later are keys.
  if (mode_ == Mode::Paste && (fed_ || waiting_since_) &&
      now - paste_since_ >= options_.paste_longest)
    mode_ = Mode::Normal;
  fed_ = false;
  for (;;) {
    auto rest = [this] { return std::string_view(buffer_).substr(start_); };
    if (rest().empty() && mode_ == Mode::Normal) {
      waiting_since_.reset();
      return std::nullopt;
    }
    Step step = Run(rest(), false);
    if (step.need_more) {
      start_ += step.used;
      SetMode(step.mode, now);
      if (!waiting_since_) waiting_since_ = now;
      if (now < WaitEnd()) return std::nullopt;
      // Nothing more came: take what is there as it is. Whatever follows in
      // the buffer has waited as long, so the wait stays over for it too.
      step = Run(rest(), true);
    }
    start_ += step.used;
    SetMode(step.mode, now);
    if (step.answers_in) answers_until_.reset();
    if (start_ == buffer_.size() && mode_ == Mode::Normal) waiting_since_.reset();
    if (step.mouse) {
      if (auto event = Mouse(*step.mouse)) return event;
    } else if (step.input) {
      return step.input;
    }
  }
}

InputDecoder::Step InputDecoder::Parse(std::string_view bytes, bool give_up) const {
  Step step = ParseKeyString(bytes, give_up);
  if (step.used > 0 || step.need_more) return step;
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b == 0x1B) return ParseEscape(bytes, give_up);
  if (options_.eight_bit_meta) {
    // Alt+Space and Alt+- with the eighth bit set: U+00A0 and U+00AD.
    auto meta = [&](std::uint8_t ch) -> std::optional<Key> {
      if (ch == 0xA0) return Key::AltSpace;
      if (ch == 0xAD) return Key::AltMinus;
      return std::nullopt;
    };
    std::optional<Key> key;
    if (!options_.utf8) key = meta(b);
    if (options_.utf8 && b == 0xC2 && bytes.size() > 1)
      key = meta(static_cast<std::uint8_t>(bytes[1]));
    if (key) return Step{.used = options_.utf8 ? 2u : 1u, .input = Event{KeyEvent{*key}}};
  }
  if (!IsControl(b)) return ParseText(bytes, give_up);
  step.used = 1;
  auto key = [&step](Key k) { step.input = Event{KeyEvent{k}}; };
  switch (b) {
    case 0x03:
      key(Key::CtrlC);
      break;
    case 0x08:
    case 0x7F:
      key(Key::Backspace);
      break;
    case 0x09:
      key(Key::Tab);
      break;
    case 0x0A:
    case 0x0D:
      key(Key::Enter);
      break;
    case 0x1A:
      step.input = SuspendKey{};
      break;
    default:
      break;  // other control keys mean nothing here
  }
  return step;
}

// The longest key string the bytes start with; while they are still the
// start of a longer one, wait for the rest.
InputDecoder::Step InputDecoder::ParseKeyString(std::string_view bytes, bool give_up) const {
  Step step;
  bool longer_possible = false;
  for (const KeyString& k : options_.key_strings) {
    if (bytes.starts_with(k.bytes)) {
      if (k.bytes.size() > step.used) {
        step.used = k.bytes.size();
        step.input = Event{KeyEvent{k.key}};
      }
    } else if (k.bytes.size() > bytes.size() && std::string_view(k.bytes).starts_with(bytes)) {
      longer_possible = true;
    }
  }
  if (longer_possible && !give_up) return Step{.need_more = true};
  return step;
}

// A printable character: UTF-8 in, one code page 437 byte out.
InputDecoder::Step InputDecoder::ParseText(std::string_view bytes, bool give_up) const {
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x80) return Step{.used = 1, .input = Event{KeyEvent{Key::Char, b}}};
  if (!options_.utf8) return Step{.used = 1};  // plain ASCII only
  std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
  if (length == 0) return Step{.used = 1};
  char32_t code = b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) return give_up ? Step{.used = k} : Step{.need_more = true};
    auto c = static_cast<unsigned char>(bytes[k]);
    bool fits = (c & 0xC0) == 0x80;
    if (k == 1) {  // no overlong forms, no surrogates, nothing past U+10FFFF
      fits = fits && !(b == 0xE0 && c < 0xA0) && !(b == 0xED && c > 0x9F) &&
             !(b == 0xF0 && c < 0x90) && !(b == 0xF4 && c > 0x8F);
    }
    if (!fits) return Step{.used = k};
    code = code << 6 | (c & 0x3F);
  }
  Step step{.used = length};
  int byte = cp437::FromUnicode(code);
  if (byte > 0) step.input = Event{KeyEvent{Key::Char, static_cast<std::uint8_t>(byte)}};
  return step;
}

// Inside a bracketed paste: every character up to the end mark is typing.
InputDecoder::Step InputDecoder::ParsePaste(std::string_view bytes, bool give_up) const {
  static constexpr std::string_view kStart = "\033[200~";
  static constexpr std::string_view kEnd = "\033[201~";
  auto pasted = [](std::size_t used, std::uint8_t ch) {
    return Step{.used = used, .input = Event{KeyEvent{Key::Pasted, ch}}, .mode = Mode::Paste};
  };
  auto wait = [&] { return Step{.need_more = true, .mode = Mode::Paste}; };
  if (bytes.empty()) return give_up ? Step{} : wait();  // the end mark never came
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b == 0x1B) {
    if (bytes.starts_with(kEnd)) return Step{.used = kEnd.size()};
    // Another start mark (a terminal that marks each piece it sends, or one
    // pasted along) starts nothing new, and is no text.
    if (bytes.starts_with(kStart)) return Step{.used = kStart.size(), .mode = Mode::Paste};
    if ((kEnd.starts_with(bytes) || kStart.starts_with(bytes)) && !give_up) return wait();
    return Step{.used = 1, .mode = Mode::Paste};
  }
  if (b == '\r') {  // CR LF is one line end
    if (bytes.size() == 1 && !give_up) return wait();
    return pasted(bytes.size() > 1 && bytes[1] == '\n' ? 2 : 1, ' ');
  }
  if (b == '\n' || b == '\t') return pasted(1, ' ');
  if (IsControl(b)) return Step{.used = 1, .mode = Mode::Paste};
  Step step = ParseText(bytes, give_up);
  step.mode = Mode::Paste;
  if (step.input) std::get<KeyEvent>(std::get<Event>(*step.input)).key = Key::Pasted;
  return step;
}

// Inside a string (OSC, DCS, ...) or the tail of an over-long sequence:
// bytes are dropped as they come, so that memory stays bounded.
InputDecoder::Step InputDecoder::Skip(std::string_view bytes, bool give_up) const {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (mode_ == Mode::SkipSequence) {
      if (b >= 0x20 && b <= 0x3F) continue;
      return Step{.used = b >= 0x40 && b <= 0x7E ? i + 1 : i};
    }
    if (b == 0x07) return Step{.used = i + 1};
    if (b == 0x1B) {
      if (i + 1 == bytes.size()) {
        return give_up ? Step{.used = i} : Step{.need_more = true, .used = i, .mode = mode_};
      }
      // ST ends the string; any other Esc starts something new and ends it too.
      return Step{.used = bytes[i + 1] == '\\' ? i + 2 : i};
    }
  }
  if (give_up) return Step{.used = bytes.size()};
  return Step{.need_more = true, .used = bytes.size(), .mode = mode_};
}

std::optional<Input> InputDecoder::Mouse(const MouseReport& report) {
  int code = report.code;
  if (code < 0 || code >= 128) return std::nullopt;  // buttons 8..11, or noise
  bool motion = code & 32;
  bool wheel = code & 64;
  int low = code & 3;
  auto event = [&report](MouseAction action, MouseButton button) {
    return Input{Event{MouseEvent{action, button, report.col, report.row}}};
  };
  if (wheel) {
    if (motion || report.release || low > 1) return std::nullopt;
    return event(MouseAction::Press, low == 0 ? MouseButton::WheelUp : MouseButton::WheelDown);
  }
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
  if (low == 3) {
    // X10 says "released" without saying which: the one pressed last.
    if (report.x10 && !motion) return event(MouseAction::Release, held_button_);
    return std::nullopt;  // motion with no button held
  }
  if (motion) return event(MouseAction::Drag, kButtons[low]);
  if (report.release) return event(MouseAction::Release, kButtons[low]);
  held_button_ = kButtons[low];
  return event(MouseAction::Press, kButtons[low]);
}

}  // namespace forms::terminal
