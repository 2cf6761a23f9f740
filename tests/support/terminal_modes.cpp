// What a program left changed in the terminal: its modes and the state it set.
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "tests/support/pty_terminal.h"

namespace test_support {
namespace {

// Separates entries with "; " only once there is something before them, so a list nothing was
// added to stays "".
void Note(std::string& out, const std::string& what) {
  if (!out.empty()) out += "; ";
  out += what;
}

// The # in the format adds 0x except for zero, which prints as "0". Sixteen chars hold 0x, eight
// digits and the terminator.
std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%#x", value);
  return text;
}

// The pointer to member lets one table entry read the same field from two termios values, the
// initial one and the current one.
struct Flag {
  tcflag_t termios::*field;
  tcflag_t bit;
  const char* name;
};

constexpr Flag kFlags[] = {
    {&termios::c_lflag, ECHO, "ECHO"},   {&termios::c_lflag, ICANON, "ICANON"},
    {&termios::c_lflag, ISIG, "ISIG"},   {&termios::c_lflag, IEXTEN, "IEXTEN"},
    {&termios::c_iflag, ICRNL, "ICRNL"}, {&termios::c_iflag, IXON, "IXON"},
    {&termios::c_oflag, OPOST, "OPOST"}, {&termios::c_oflag, ONLCR, "ONLCR"},
};

// DEC private modes that a terminal has switched on before any program runs.
bool OnByDefault(int mode) { return mode == 7 /* auto-wrap */ || mode == 25 /* cursor */; }

std::string ModeName(int mode) {
  switch (mode) {
    case 1:
      return "cursor keys mode (?1)";
    case 7:
      return "auto-wrap (?7)";
    case 25:
      return "cursor visibility (?25)";
    case 47:
    case 1047:
    case 1049:
      return "alternate screen (?" + std::to_string(mode) + ")";
    case 1000:
    case 1002:
    case 1003:
    case 1005:
    case 1006:
    case 1015:
      return "mouse reporting (?" + std::to_string(mode) + ")";
    default:
      return "mode ?" + std::to_string(mode);
  }
}

}  // namespace

std::string PtyTerminal::TermiosChanges() const {
  termios now = Termios();
  std::string out;
  for (const Flag& flag : kFlags) {
    bool was = (initial_.*flag.field & flag.bit) != 0;
    bool is = (now.*flag.field & flag.bit) != 0;
    if (was != is) Note(out, std::string(flag.name) + (is ? " on" : " off"));
  }
  // Whole fields are compared as well, so that a bit missing from kFlags still shows. A named bit
  // is then reported twice: with ECHO as 0x8, "ECHO off; lflag 0x8a3b -> 0x8a33".
  if (now.c_iflag != initial_.c_iflag)
    Note(out, "iflag " + Hex(initial_.c_iflag) + " -> " + Hex(now.c_iflag));
  if (now.c_oflag != initial_.c_oflag)
    Note(out, "oflag " + Hex(initial_.c_oflag) + " -> " + Hex(now.c_oflag));
  if (now.c_cflag != initial_.c_cflag)
    Note(out, "cflag " + Hex(initial_.c_cflag) + " -> " + Hex(now.c_cflag));
  if (now.c_lflag != initial_.c_lflag)
    Note(out, "lflag " + Hex(initial_.c_lflag) + " -> " + Hex(now.c_lflag));
  for (int i : {VMIN, VTIME, VINTR, VSUSP, VEOF, VERASE})
    if (now.c_cc[i] != initial_.c_cc[i])
      Note(out, "c_cc[" + std::to_string(i) + "] " + std::to_string(initial_.c_cc[i]) + " -> " +
                    std::to_string(now.c_cc[i]));
  return out;
}

// Scans the logged bytes for settings and adds what the emulator itself reports. Bytes given to
// FeedFromElsewhere are not in the log, yet can affect the emulator's part.
std::string PtyTerminal::ModesLeftChanged() const {
  const std::string& log = screen_.log();
  std::map<int, bool> modes;  // the last setting of each DEC private mode
  bool keypad = false;
  bool cursor_shape = false;
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i] != '\033') continue;
    if (log[i + 1] == '=') keypad = true;
    if (log[i + 1] == '>') keypad = false;
    if (log[i + 1] != '[') continue;
    std::size_t j = i + 2;
    bool is_private = j < log.size() && log[j] == '?';
    if (is_private) ++j;
    std::size_t params = j;
    while (j < log.size() && (std::isdigit(static_cast<unsigned char>(log[j])) || log[j] == ';'))
      ++j;
    // The log ends inside the sequence: without its final byte it has set nothing.
    if (j >= log.size()) break;
    std::string list = log.substr(params, j - params);
    // The blank belongs to the sequence CSI n SP q, so the digit scan stops on it and the q comes
    // one byte later.
    if (!is_private && log[j] == ' ' && j + 1 < log.size() && log[j + 1] == 'q')
      cursor_shape = true;
    if (!is_private || (log[j] != 'h' && log[j] != 'l')) continue;
    bool on = log[j] == 'h';
    std::size_t start = 0;
    // One sequence may set several modes: "1000;1006" stores 1000, moves start to 5, stores 1006,
    // and ends with start at 10, past the size of 9.
    while (start <= list.size()) {
      std::size_t end = list.find(';', start);
      if (end == std::string::npos) end = list.size();
      // An empty parameter is skipped, since std::stoi throws on "". Later settings overwrite
      // earlier ones, so a mode switched on and off again ends as off.
      if (end > start) modes[std::stoi(list.substr(start, end - start))] = on;
      start = end + 1;
    }
  }
  std::string out;
  // Only a final setting that differs from the default is reported: ?25 ending off is, ?1000
  // ending off is not. The map gives them in numeric order.
  for (auto [mode, on] : modes)
    if (on != OnByDefault(mode)) Note(out, ModeName(mode) + (on ? " left on" : " left off"));
  if (keypad) Note(out, "keypad application mode left on");
  if (cursor_shape) Note(out, "cursor shape changed");
  if (screen_.mouse_mode() != 0) Note(out, "the terminal still reports the mouse");
  if (!screen_.cursor().visible) Note(out, "the terminal's cursor is hidden");
  if (screen_.alt_screen_used()) Note(out, "the alternate screen was used");
  return out;
}

}  // namespace test_support
