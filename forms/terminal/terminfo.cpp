// Reading the terminal's description: capabilities, key strings, mouse support.
#include "forms/terminal/terminfo.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Last: term.h defines a macro for every capability name.
#include <term.h>

namespace forms::terminal {
namespace {

// The capabilities are read through term.h's long names for them, which
// index the description directly, rather than by looking their short names up.
std::string Text(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1))
    return {};  // absent, cancelled
  return WithoutPadding(value);
}

bool Flag(int value) { return value > 0; }

// A capability of the extended kind, which has no long name: looked up.
std::string Extended(const char* name) { return Text(tigetstr(name)); }

// The xterm modifier form: the modifier number as the last parameter, as
// in CSI 1;5S or CSI 15;5~. Descriptions that follow xterm number Ctrl+F4
// kf28 and Alt+F4 kf52; others use those names for other keys (rxvt's kf28
// is Ctrl+F6), so a string without the form is not taken.
bool HasModifier(const std::string& s, char modifier) {
  return s.size() >= 4 && s[s.size() - 2] == modifier && s[s.size() - 3] == ';';
}

// The colours 8 to 15 through the bright SGR numbers (as xterm-16color
// has them), for descriptions whose setaf and setab know only 0 to 7.
constexpr const char* kBrightForeground = "\033[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
constexpr const char* kBrightBackground = "\033[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";

// 8 colours through the plain ANSI SGR numbers become 16 in a terminal of
// the xterm family; any other way of setting colours stays as it is.
void UseBrightColours(Capabilities& caps) {
  if (caps.colours != 8 || Expand(caps.foreground, 1) != "\033[31m" ||
      Expand(caps.background, 1) != "\033[41m")
    return;
  caps.foreground = kBrightForeground;
  caps.background = kBrightBackground;
  caps.colours = 16;
}

}  // namespace

bool IsXtermFamily(std::string_view term, std::string_view colorterm) {
  if (!colorterm.empty()) return true;
  if (term == "st" || term.starts_with("st-")) return true;  // not stv52, an Atari's VT52
  for (std::string_view prefix :
       {"xterm", "rxvt", "screen", "tmux", "vte", "gnome", "konsole", "alacritty", "kitty", "foot",
        "mlterm", "stterm", "putty", "mintty", "iterm", "wezterm"}) {
    if (term.starts_with(prefix)) return true;
  }
  return false;
}

std::string Expand(const std::string& pattern, int a, int b) {
  if (pattern.empty()) return {};
  const char* s = tiparm(pattern.c_str(), a, b);
  return s ? s : "";
}

std::string WithoutPadding(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      std::size_t end = s.find('>', i + 2);
      if (end != std::string_view::npos &&
          s.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
              std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string VisibilityPart(std::string_view cap, bool show) {
  std::string_view part = show ? "\033[?25h" : "\033[?25l";
  return cap.find(part) == std::string_view::npos ? std::string() : std::string(part);
}

bool ReadDescription(const char* term, int fd, TerminalDescription& out, std::string& why_not) {
  if (term == nullptr || *term == '\0') {
    why_not = "TERM is not set: cannot tell what the terminal can do";
    return false;
  }
  int error = 0;
  if (setupterm(term, fd, &error) != 0) {
    why_not = error == 0 ? std::string("unknown terminal type '") + term + "'"
                         : "no terminal description database found";
    return false;
  }
  TerminalDescription d;
  Capabilities& caps = d.caps;
  caps.move = Text(cursor_address);
  if (caps.move.empty() || Flag(hard_copy)) {
    why_not = std::string("terminal type '") + term + "' cannot place the cursor";
    del_curterm(cur_term);
    return false;
  }
  caps.erase_all = Text(clear_screen);
  caps.erase_rest = Text(clr_eos);
  caps.erase_line = Text(clr_eol);
  caps.erase_cells = Text(erase_chars);
  // Whether rep is carried out, and for which glyphs, the terminal shows
  // when asked (terminal_probe.h); a description is no proof of it.
  caps.repeat = Text(repeat_char);
  // Inside GNU screen, TERM may name the terminal outside it
  // (xterm-256color), which erases in colour; screen does not, unless told.
  caps.erase_in_colour = Flag(back_color_erase) && std::getenv("STY") == nullptr;
  caps.move_to_column = Text(column_address);
  caps.move_right = Text(parm_right_cursor);
  caps.line_start = Text(carriage_return);
  caps.line_down = Text(cursor_down);
  caps.attributes_off = Text(exit_attribute_mode);
  caps.foreground = Text(set_a_foreground);
  caps.background = Text(set_a_background);
  caps.bold = Text(enter_bold_mode);
  caps.reverse = Text(enter_reverse_mode);
  caps.show_cursor = VisibilityPart(Text(cursor_normal), true);
  caps.hide_cursor = VisibilityPart(Text(cursor_invisible), false);
  caps.auto_margins_off = Text(exit_am_mode);
  caps.auto_margins_on = Text(enter_am_mode);
  caps.colours = max_colors;  // numbers: -1 absent, -2 cancelled
  caps.auto_margins = Flag(auto_right_margin);
  caps.margin_glitch = Flag(eat_newline_glitch);

  const std::pair<const char*, Key> plain_keys[] = {
      {key_up, Key::Up},       {key_down, Key::Down},    {key_left, Key::Left},
      {key_right, Key::Right}, {key_home, Key::Home},    {key_end, Key::End},
      {key_dc, Key::Delete},   {key_btab, Key::BackTab}, {key_enter, Key::Enter},
  };
  for (const auto& [name, key] : plain_keys) {
    if (std::string bytes = Text(name); !bytes.empty()) d.keys.push_back({bytes, key});
  }
  const std::pair<const char*, Key> ctrl_keys[] = {
      {key_f28, Key::CtrlF4}, {key_f29, Key::CtrlF5}, {key_f31, Key::CtrlF7},
      {key_f32, Key::CtrlF8}, {key_f33, Key::CtrlF9}, {key_f34, Key::CtrlF10},
  };
  for (const auto& [name, key] : ctrl_keys) {
    if (std::string bytes = Text(name); HasModifier(bytes, '5')) d.keys.push_back({bytes, key});
  }
  if (std::string bytes = Text(key_f52); HasModifier(bytes, '3'))
    d.keys.push_back({bytes, Key::AltF4});

  d.keypad_on = Text(keypad_xmit);
  d.keypad_off = Text(keypad_local);
  // COLORTERM speaks of colours, not of the mouse: that goes by the name.
  d.mouse = !Text(key_mouse).empty() || IsXtermFamily(term, {});
  const char* colorterm = std::getenv("COLORTERM");
  const bool family = IsXtermFamily(term, colorterm ? colorterm : "");
  if (family) UseBrightColours(caps);
  d.meta = Flag(has_meta_key) || family;
  d.paste_on = Extended("BE");
  d.paste_off = Extended("BD");
  if (family && (d.paste_on.empty() || d.paste_off.empty())) {
    d.paste_on = "\033[?2004h";
    d.paste_off = "\033[?2004l";
  }
  // -1 absent, -2 cancelled: none named. (ncurses may keep numbers as short.)
  d.size_rows = std::max<int>(lines, 0);
  d.size_columns = std::max<int>(columns, 0);
  del_curterm(cur_term);  // everything needed is copied; tiparm works without it
  out = std::move(d);
  return true;
}

InputDecoder::Options DecoderOptions(const TerminalDescription& description, bool utf8) {
  return InputDecoder::Options{.escape_wait = std::chrono::milliseconds(50),
                               .utf8 = utf8,
                               .key_strings = description.keys,
                               .eight_bit_meta = description.meta};
}

}  // namespace forms::terminal
