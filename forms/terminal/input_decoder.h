// The input decoder: bytes from the terminal in, keys and mouse events out.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/event.h"

namespace forms::terminal {

// Ctrl+Z typed at the keyboard (the terminal's own suspend key is off in raw
// mode): the backend stops the program as the shell's job control expects.
struct SuspendKey {
  friend bool operator==(const SuspendKey&, const SuspendKey&) = default;
};

// The terminal's answer to the secondary device attributes query (CSI > c):
// its kind (83 is GNU screen, 84 tmux, 41 xterm) and version. The backend
// asks once at start, to know terminals that need care.
struct TerminalId {
  int kind = 0;
  int version = 0;
  friend bool operator==(const TerminalId&, const TerminalId&) = default;
};

// The terminal's report of where its cursor is (the answer to CSI 6n),
// counted from 0. Only a report of a row below the first is one: CSI 1 ; m R
// is F3 with modifiers, and the backend never asks on the first row.
struct CursorReport {
  int row = 0;
  int col = 0;
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

using Input = std::variant<Event, SuspendKey, TerminalId, CursorReport>;
std::ostream& operator<<(std::ostream& out, const Input& input);

// A key string from the terminal's description and the key it stands for.
// It wins over the built-in forms; one that is shorter than two bytes or
// starts with a printable character is ignored, so that typing stays typing.
struct KeyString {
  std::string bytes;
  Key key;
};

// A pure function of the bytes fed and the times passed in.
//
// Keys come in the forms that xterm, rxvt and the Linux console send, plus
// whatever the terminal's description names; mouse reports in the SGR form
// (CSI < b;x;y M/m) and the old X10 one (CSI M b x y), with press, release,
// drag while a button is held, and the wheel. Printable characters arrive
// as UTF-8 (or plain ASCII when the locale is not UTF-8) and leave as code
// page 437 bytes; characters the code page lacks are dropped. A sequence
// that is not understood (any CSI or SS3 sequence, any OSC, DCS, APC, PM or
// SOS string up to its BEL or ST) is swallowed whole and never typed.
//
// Esc is also the first byte of every sequence: a lone Esc counts as the
// Escape key once `escape_wait` has passed with nothing after it. The same
// wait ends a sequence or a string that stops coming halfway (it is then
// swallowed), so that a stray Alt+] cannot eat the keys typed after it. An
// Esc followed at once by another Esc is the Escape key too, and what
// follows is read on its own: a paste, a script or a slow link brings keys
// in one read (rxvt's Alt+F4, Esc Esc [14~, is the one Alt key read so).
//
// The terminal's answers to the backend's questions come as TerminalId and
// CursorReport, never as keys; the answer to the primary device attributes
// (CSI ? ... c), which the backend asks last, is swallowed. While the backend
// waits for its answers (ExpectAnswers), an answer that comes in parts over
// slow reads is taken whole: bytes that may start one (a lone Esc, or CSI
// and parameter bytes) wait for the rest until the time given, not only for
// `escape_wait`.
//
// A bracketed paste (CSI 200 ~ ... CSI 201 ~) comes out as Key::Pasted, one
// per character, whatever the characters are: line ends and tabs as blanks,
// other control bytes dropped; a start mark inside it starts nothing new. A
// paste whose end mark never comes ends once `paste_wait` has passed with
// nothing more, and at the latest `paste_longest` after its start mark:
// bytes read from then on are keys again, however they keep coming.
//
// Terminals that send Alt as the eighth bit (xterm's default) make Alt+Space
// U+00A0 and Alt+- U+00AD (the bytes A0 and AD in an 8-bit locale); with
// `eight_bit_meta` those two read as Alt+Space and Alt+-.
class InputDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  struct Options {
    Clock::duration escape_wait = std::chrono::milliseconds(50);
    bool utf8 = true;
    std::vector<KeyString> key_strings = {};
    bool eight_bit_meta = false;
    Clock::duration paste_wait = std::chrono::seconds(1);
    // Far longer than a paste takes to come, even over a slow link (255
    // characters, all a text box keeps, take 0.3 s at 9600 baud; 16 KiB take
    // 2 s at 64 kbit/s), and short enough that keys typed into a paste that
    // never ends count again within a few seconds.
    Clock::duration paste_longest = std::chrono::seconds(3);
  };

  explicit InputDecoder(Options options);

  // Adds bytes read from the terminal.
  void Feed(std::string_view bytes);

  // The next event, in the order the bytes came, or nothing while the bytes
  // held so far do not make one yet.
  std::optional<Input> Next(Clock::time_point now);

  // When Next should be called again though no bytes arrive: set while the
  // bytes held are the start of something (after Next has said nothing).
  std::optional<Clock::time_point> Deadline() const;

  // The backend has asked the terminal questions: until `until`, or until
  // the answer to the primary device attributes is in, an answer coming in
  // parts is waited for (a lone Esc typed meanwhile waits as long).
  void ExpectAnswers(Clock::time_point until);

  // Bytes held, for the memory bound.
  std::size_t held() const { return buffer_.size() - start_; }

 private:
  enum class Mode { Normal, SkipString, SkipSequence, Paste };

  // A mouse report as it came; Next makes the event (X10 releases do not say
  // which button was let go, so the decoder remembers the one pressed).
  struct MouseReport {
    int code = 0;
    bool release = false;  // the SGR form's final 'm'
    bool x10 = false;
    int col = 0;
    int row = 0;
  };

  // One step of parsing at the start of the bytes held.
  struct Step {
    bool need_more = false;  // the bytes (after `used`) are the start of something longer
    std::size_t used = 0;    // bytes taken
    std::optional<Input> input = std::nullopt;
    std::optional<MouseReport> mouse = std::nullopt;
    bool plain_f4 = false;    // F4 with no modifier: with an Esc before it, Alt+F4
    bool answers_in = false;  // the answer to the question asked last
    Mode mode = Mode::Normal;
  };

  Step Parse(std::string_view bytes, bool give_up) const;
  Step ParseEscape(std::string_view bytes, bool give_up) const;
  Step ParseCsi(std::string_view bytes, bool give_up) const;
  Step ParseSs3(std::string_view bytes, bool give_up) const;
  Step ParseText(std::string_view bytes, bool give_up) const;
  Step ParseKeyString(std::string_view bytes, bool give_up) const;
  Step ParsePaste(std::string_view bytes, bool give_up) const;
  Step Skip(std::string_view bytes, bool give_up) const;
  Step Run(std::string_view bytes, bool give_up) const;
  std::optional<Input> Mouse(const MouseReport& report);
  Clock::duration Wait() const;
  Clock::time_point WaitEnd() const;
  void SetMode(Mode mode, Clock::time_point now);

  Options options_;
  std::string buffer_;
  std::size_t start_ = 0;
  Mode mode_ = Mode::Normal;
  std::optional<Clock::time_point> waiting_since_;
  std::optional<Clock::time_point> answers_until_;  // while the backend waits for answers
  Clock::time_point paste_since_{};                 // when the paste under way began
  bool fed_ = false;                                // bytes came since the last Next
  MouseButton held_button_ = MouseButton::Left;
};

}  // namespace forms::terminal
