// A terminal emulator in memory (libvterm) that shows what a program wrote to
// it: as the user sees it (code page 437, PC colours), and as the terminal
// holds it (its own colours and attributes, for the benchmark's byte counts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace test_support {

// Colours as PC numbers 0..15; these for everything else.
inline constexpr int kDefaultColour = -1;  // the terminal's default colour
inline constexpr int kOtherColour = -2;    // RGB, or an index above 15

struct Colours {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  friend bool operator==(const Colours&, const Colours&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Colours& c) {
    return out << c.fg << " on " << c.bg;
  }
};

// A cell as the user sees it: reverse video is already applied to the colours.
struct ScreenCell {
  char32_t code = U' ';  // what the terminal shows (an erased cell is a blank)
  int cp437 = ' ';       // the code-page-437 byte of that glyph, -1 when it has none
  Colours colours;
};

// A cell's colours and attributes as the terminal holds them, before reverse
// video is applied: a colour is kDefaultColour, a palette index 0..255, or
// kRgbColour + 0xRRGGBB.
inline constexpr int kRgbColour = 1 << 24;
inline constexpr std::uint8_t kBold = 1, kUnderline = 2, kItalic = 4, kBlink = 8, kReverse = 16,
                              kStrike = 32;
struct Pen {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  std::uint8_t flags = 0;  // kBold | kUnderline | ...
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct TerminalCursor {
  int col = 0;
  int row = 0;
  bool visible = true;
  friend bool operator==(const TerminalCursor&, const TerminalCursor&) = default;
};

// Where the in-memory terminal falls short of what a description claims:
// libvterm carries out everything xterm-256color's does, and these stand for
// the terminals that name themselves so and do less.
struct TerminalQuirks {
  // Which repeats (rep, CSI n b) it carries out: of any glyph, of ASCII
  // characters only (tmux before 3.5), or none (GNU screen). One it does not
  // carry out it ignores: nothing is written, the cursor stays.
  enum class Repeat { All, Ascii, None };
  Repeat repeat = Repeat::All;
  // Whether erased cells take the pen's colours (bce), or the terminal's own
  // (GNU screen).
  bool erase_in_colour = true;
  // Whether it answers questions (CSI 6n, CSI c, CSI > c) at all.
  bool answers = true;
  // Its answer to CSI > c in place of libvterm's ("\033[>0;100;0c"); empty
  // keeps libvterm's.
  std::string identity = {};
};

class VirtualScreen {
 public:
  VirtualScreen(int cols, int rows, TerminalQuirks quirks = {});
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // Feeds bytes from the program, as the terminal with its quirks takes
  // them. The terminal's answers to queries (cursor position reports and
  // the like) pile up for TakeReplies.
  void Feed(std::string_view bytes);
  std::string TakeReplies();
  // Shows bytes that did not come from the program (a shell's, say): they
  // change the screen but are not logged.
  void FeedFromElsewhere(std::string_view bytes);

  void Resize(int cols, int rows);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  ScreenCell cell(int col, int row) const;
  TerminalCursor cursor() const;
  Pen pen(int col, int row) const;
  Pen pen() const;  // the pen in force: what the next character is written with

  // A row's glyphs as code-page-437 bytes ('?' for a glyph without one).
  std::string Row(int row) const;
  std::string Text(int col, int row, int width) const;
  // The whole screen as UTF-8, one line per row, for failure messages.
  std::string Dump() const;

  // Everything the program wrote, byte for byte.
  const std::string& log() const { return log_; }

  // What the program did to the terminal's own state.
  int title_changes() const { return title_changes_; }
  const std::string& title() const { return title_; }
  int bells() const { return bells_; }
  bool alt_screen_used() const { return alt_screen_used_; }
  int mouse_mode() const { return mouse_mode_; }  // 0 when mouse reporting is off
  int lines_scrolled_off() const { return scrolled_off_; }

 private:
  friend struct VtermCallbacks;

  void FeedWithQuirks(std::string_view bytes);
  std::string PenColours() const;

  int cols_;
  int rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string log_;
  TerminalQuirks quirks_;
  bool plain_ = true;              // no quirks: bytes go to libvterm as they come
  std::string held_;               // an escape sequence begun, its rest to come
  bool last_glyph_ascii_ = false;  // what a repeat would repeat
  bool cursor_visible_ = true;
  int title_changes_ = 0;
  std::string title_;
  int bells_ = 0;
  bool alt_screen_used_ = false;
  int mouse_mode_ = 0;
  int scrolled_off_ = 0;
};

}  // namespace test_support
