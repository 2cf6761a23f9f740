// A small xterm-like screen for the renderer's tests: it plays the bytes the
// renderer writes (with the xterm capabilities below) and keeps the cells,
// the pen, the cursor and every slip (scrolling, writing past the edge, a
// sequence it does not know, a control byte in the text, a repeat that stops
// right before the last column, which libvterm takes for one that filled it).
// Erased cells take the pen's colours and no attribute, as xterm's do (bce),
// or the terminal's own colours, as tmux's and GNU screen's do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/terminal/colours.h"
#include "forms/terminal/renderer.h"

namespace forms::terminal::testing {

// What xterm-256color's terminfo entry says, cursor parts only as the
// backend keeps them.
inline Capabilities XtermCapabilities() {
  Capabilities caps;
  caps.erase_all = "\033[H\033[2J";
  caps.erase_rest = "\033[J";
  caps.erase_line = "\033[K";
  caps.erase_cells = "\033[%p1%dX";
  caps.repeat = "%p1%c\033[%p2%{1}%-%db";
  caps.erase_in_colour = true;
  caps.move = "\033[%i%p1%d;%p2%dH";
  caps.move_to_column = "\033[%i%p1%dG";
  caps.move_right = "\033[%p1%dC";
  caps.line_start = "\r";
  caps.line_down = "\n";
  caps.attributes_off = "\033(B\033[m";
  caps.foreground = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.background = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.bold = "\033[1m";
  caps.reverse = "\033[7m";
  caps.show_cursor = "\033[?25h";
  caps.hide_cursor = "\033[?25l";
  caps.auto_margins_off = "\033[?7l";
  caps.auto_margins_on = "\033[?7h";
  caps.colours = 256;
  caps.auto_margins = true;
  caps.margin_glitch = true;
  return caps;
}

// The same without erasing in colour or repeating, as tmux's and GNU screen's
// entries are.
inline Capabilities PlainCapabilities() {
  Capabilities caps = XtermCapabilities();
  caps.erase_cells.clear();
  caps.repeat.clear();
  caps.erase_in_colour = false;
  return caps;
}

class FakeTerminal {
 public:
  struct Cell {
    char32_t ch = U' ';
    Pen pen;
  };

  FakeTerminal(int columns, int rows, bool auto_margins, bool margin_glitch,
               bool erase_in_colour = true)
      : columns_(columns),
        rows_(rows),
        am_(auto_margins),
        xenl_(margin_glitch),
        bce_(erase_in_colour),
        cells_(static_cast<std::size_t>(columns * rows)) {}

  const Cell& at(int col, int row) const { return cells_[row * columns_ + col]; }
  int col() const { return col_; }
  int row() const { return row_; }
  bool cursor_visible() const { return visible_; }
  const std::vector<std::string>& slips() const { return slips_; }

  void Play(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
      } else if (b == '\r') {
        col_ = 0, wrap_ = false, ++i;
      } else if (b == '\n') {
        LineFeed(), ++i;
      } else if (b < 0x20 || b == 0x7F) {
        Slip("control byte in the text"), ++i;
      } else {
        char32_t c = b;
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (n > 1) c = b & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < n; ++k) c = c << 6 | (bytes[i + k] & 0x3F);
        if (c >= 0x80 && c < 0xA0) Slip("C1 control in the text");
        Print(c);
        i += n;
      }
    }
  }

 private:
  void Slip(std::string what) { slips_.push_back(std::move(what)); }

  void LineFeed() {
    wrap_ = false;
    if (row_ == rows_ - 1) {
      Slip("scrolled");
    } else {
      ++row_;
    }
  }

  void Print(char32_t c) {
    if (wrap_ && am_ && margins_) {
      col_ = 0;
      LineFeed();
    }
    wrap_ = false;
    last_ = c;
    cells_[row_ * columns_ + col_] = Cell{c, pen_};
    if (col_ < columns_ - 1) {
      ++col_;
    } else if (am_ && margins_) {
      if (xenl_) {
        wrap_ = true;
      } else {
        col_ = 0;
        LineFeed();
      }
    }
  }

  std::size_t Escape(std::string_view s, std::size_t i) {
    if (i + 2 < s.size() && s[i + 1] == '(') return i + 3;  // character set: ignored
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      Slip("unknown escape");
      return i + 1;
    }
    std::size_t j = i + 2;
    std::string params;
    while (j < s.size() && (s[j] < 0x40 || s[j] > 0x7E)) params += s[j++];
    if (j >= s.size()) {
      Slip("unfinished sequence");
      return j;
    }
    Csi(params, s[j]);
    return j + 1;
  }

  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> out{0};
    for (char c : params) {
      if (c == ';')
        out.push_back(0);
      else
        out.back() = out.back() * 10 + (c - '0');
    }
    return out;
  }

  void Csi(const std::string& params, char final) {
    if (params == "?25" && (final == 'h' || final == 'l')) {
      visible_ = final == 'h';
      return;
    }
    if (params == "?7" && (final == 'h' || final == 'l')) {
      margins_ = final == 'h';
      return;
    }
    std::vector<int> n = Numbers(params);
    wrap_ = false;
    switch (final) {
      case 'H':
        row_ = std::max(n[0], 1) - 1;
        col_ = n.size() > 1 ? std::max(n[1], 1) - 1 : 0;
        if (row_ >= rows_ || col_ >= columns_) Slip("cursor moved off the screen");
        break;
      case 'G':
        col_ = std::max(n[0], 1) - 1;
        break;
      case 'C':
        col_ = std::min(col_ + std::max(n[0], 1), columns_ - 1);
        break;
      case 'J':  // 2J erases all, J from the cursor on
        Erase(n[0] == 2 ? 0 : row_ * columns_ + col_, columns_ * rows_);
        break;
      case 'K':  // from the cursor to the end of the row
        Erase(row_ * columns_ + col_, (row_ + 1) * columns_);
        break;
      case 'X':
        Erase(row_ * columns_ + col_,
              row_ * columns_ + std::min(col_ + std::max(n[0], 1), columns_));
        break;
      case 'b': {
        if (last_ == 0) Slip("a repeat with nothing to repeat");
        int count = std::max(n[0], 1);
        if (col_ + count == columns_ - 1) Slip("a repeat stopped right before the last column");
        for (int k = 0; k < count; ++k) Print(last_);
        break;
      }
      case 'm':
        for (std::size_t k = 0; k < n.size(); ++k) Sgr(n, k);
        break;
      default:
        Slip("unknown sequence " + params + final);
    }
  }

  void Erase(int from, int to) {
    Pen erased = bce_ ? Pen{pen_.foreground, pen_.background, false, false} : Pen{};
    for (int k = from; k < to; ++k) cells_[k] = Cell{U' ', erased};
  }

  void Sgr(const std::vector<int>& n, std::size_t& k) {
    int v = n[k];
    if (v == 0)
      pen_ = Pen{};
    else if (v == 1)
      pen_.bold = true;
    else if (v == 7)
      pen_.reverse = true;
    else if (v >= 30 && v <= 37)
      pen_.foreground = v - 30;
    else if (v >= 40 && v <= 47)
      pen_.background = v - 40;
    else if (v >= 90 && v <= 97)
      pen_.foreground = v - 90 + 8;
    else if (v >= 100 && v <= 107)
      pen_.background = v - 100 + 8;
    else if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) {
      (v == 38 ? pen_.foreground : pen_.background) = n[k + 2];
      k += 2;
    } else {
      Slip("unknown attribute " + std::to_string(v));
    }
  }

  int columns_, rows_;
  bool am_, xenl_, bce_;
  char32_t last_ = 0;  // the character a repeat writes again
  std::vector<Cell> cells_;
  int col_ = 0, row_ = 0;
  bool wrap_ = false;
  bool margins_ = true;
  bool visible_ = true;
  Pen pen_;
  std::vector<std::string> slips_;
};

}  // namespace forms::terminal::testing
