// The terminal's description, read through ncurses' low-level terminfo interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/terminal/input_decoder.h"
#include "forms/terminal/renderer.h"

namespace forms::terminal {

// A terminfo string with its parameters put in (tiparm); empty when the
// pattern is empty.
std::string Expand(const std::string& pattern, int a, int b = 0);

// The string without its padding marks ("$<5>", "$<2*/>"): the backend
// writes straight to the terminal, where they would show as text.
std::string WithoutPadding(std::string_view s);

// The cursor-visibility part of cnorm or civis: xterm's cnorm also stops the
// cursor blinking and the Linux console's changes its shape, and the cursor
// must keep the shape the user gave it. Empty when there is no such part.
std::string VisibilityPart(std::string_view cap, bool show);

// Whether the terminal is of the xterm family (xterm, urxvt, st, VTE, mlterm,
// Konsole, tmux, GNU screen and the like): by its type's name, or because
// it says so in COLORTERM (`colorterm`, the variable's value; empty when
// unset), as VTE, Konsole and others do. Such terminals draw the bright
// colours of SGR 90-97 and 100-107 and read xterm's mouse reports, whatever
// their description says.
bool IsXtermFamily(std::string_view term, std::string_view colorterm);

struct TerminalDescription {
  Capabilities caps;
  std::vector<KeyString> keys;  // the key strings the runtime has a use for
  std::string keypad_on;        // smkx
  std::string keypad_off;       // rmkx
  bool mouse = false;           // it can report the mouse in xterm's way
  bool meta = false;            // Alt may set the eighth bit: km, or the xterm family
  std::string paste_on;         // bracketed paste on (BE, or xterm's for the family)
  std::string paste_off;        // and off (BD)
  int size_rows = 0;            // the size the description names, for a tty
  int size_columns = 0;         // that cannot say its own (0: none named)
};

// Reads the description of terminal type `term` (setupterm, with the size
// queries on `fd`). Fails, saying why, when there is none or it cannot move
// the cursor to a place (cup): a dumb or hardcopy terminal. A description of
// 8 ANSI colours for a terminal of the xterm family (COLORTERM read from the
// environment) is taken as one of 16: the bright ones through SGR 90-97 and
// 100-107.
bool ReadDescription(const char* term, int fd, TerminalDescription& out, std::string& why_not);

// How the input decoder is set up for a terminal so described, in a locale
// whose character set is UTF-8 or not: its key strings, whether Alt may set
// the eighth bit, and a 50 ms wait after a lone Esc.
InputDecoder::Options DecoderOptions(const TerminalDescription& description, bool utf8);

}  // namespace forms::terminal
