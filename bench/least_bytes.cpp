// The cost model behind LeastBytes: the lengths of xterm's shortest control
// sequences for each move and pen change.
#include "bench/least_bytes.h"

#include <algorithm>
#include <string>

namespace bench {
namespace {

std::size_t Digits(int n) { return std::to_string(n).size(); }

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// "ESC [ n X", where n = 1 may be left out.
std::size_t CsiCount(int n) { return n == 1 ? 3 : 3 + Digits(n); }

// The cheapest way along one row from column `from` to column `to`.
std::size_t AlongRow(int from, int to) {
  if (from == to) return 0;
  std::size_t hpa = to == 0 ? 1 /* CR */ : 3 + Digits(to + 1);
  if (to > from) return std::min(hpa, CsiCount(to - from));
  return std::min({hpa, CsiCount(from - to), static_cast<std::size_t>(from - to) /* BS */});
}

std::size_t Absolute(int row, int col) {  // CUP, 1-based, defaults left out
  if (row == 0 && col == 0) return 3;
  if (col == 0) return 3 + Digits(row + 1);
  if (row == 0) return 4 + Digits(col + 1);
  return 4 + Digits(row + 1) + Digits(col + 1);
}

// The cheapest cursor move; `from_col` may be the column just past the last,
// where the cursor waits to wrap: only absolute moves and CR leave it.
std::size_t Move(int from_row, int from_col, int to_row, int to_col, int cols) {
  if (from_row == to_row && from_col == to_col) return 0;
  std::size_t best = Absolute(to_row, to_col);
  bool pending = from_col >= cols;
  int col = pending ? cols - 1 : from_col;
  if (to_row == from_row) {
    best = std::min(best, pending ? 1 + AlongRow(0, to_col) : AlongRow(col, to_col));
  } else if (to_row > from_row) {
    int down = to_row - from_row;
    std::size_t lf = static_cast<std::size_t>(down);
    if (!pending) {
      best = std::min({best, lf + AlongRow(col, to_col), CsiCount(down) + AlongRow(col, to_col)});
    }
    best = std::min(best, 1 + lf + AlongRow(0, to_col));  // CR, LFs
  } else if (!pending) {
    best = std::min(best, CsiCount(from_row - to_row) + AlongRow(col, to_col));
  }
  return best;
}

std::size_t ColourPart(int colour, bool fg) {
  if (colour == kDefault) return 2;                          // 39 / 49
  if (colour < 8) return 2;                                  // 3n / 4n
  if (colour < 16) return fg ? 2 : 3;                        // 9n / 10n
  if (colour < 256) return 5 + Digits(colour);               // 38;5;n
  return 5 + Digits((colour >> 16) & 255) + Digits((colour >> 8) & 255) +
         Digits(colour & 255) + 2;                           // 38;2;r;g;b
}

int FlagCount(std::uint8_t flags) { return __builtin_popcount(flags); }

// The shortest SGR that turns pen `from` into pen `to`.
std::size_t PenChange(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  struct Sgr {
    std::size_t parts = 0, chars = 0;
    void Add(std::size_t n) {
      ++parts;
      chars += n;
    }
    // ESC [, the parts with a ; between each two, m.
    std::size_t Bytes() const { return 2 + chars + (parts - 1) + 1; }
  };
  // From scratch: reset (an empty first part means 0), then whatever `to` needs.
  Sgr reset;
  reset.Add(0);
  for (int i = 0; i < FlagCount(to.flags); ++i) reset.Add(1);
  if (to.fg != kDefault) reset.Add(ColourPart(to.fg, true));
  if (to.bg != kDefault) reset.Add(ColourPart(to.bg, false));
  std::size_t best = reset.Bytes();
  // Changes only, when no flag has to go.
  if ((from.flags & ~to.flags) == 0) {
    Sgr change;
    for (int i = 0; i < FlagCount(static_cast<std::uint8_t>(to.flags & ~from.flags)); ++i) {
      change.Add(1);
    }
    if (to.fg != from.fg) change.Add(ColourPart(to.fg, true));
    if (to.bg != from.bg) change.Add(ColourPart(to.bg, false));
    best = std::min(best, change.Bytes());
  }
  return best;
}

}  // namespace

std::size_t LeastBytes(const Snapshot& before, const Snapshot& after) {
  std::size_t bytes = 0;
  int row = before.cursor_row, col = before.cursor_col;
  Pen pen = before.pen;
  for (int r = 0; r < after.rows; ++r) {
    for (int c = 0; c < after.cols; ++c) {
      const ScreenCell& want = after.at(r, c);
      if (r < before.rows && c < before.cols && before.at(r, c) == want) continue;
      std::size_t move = Move(row, col, r, c, after.cols);
      if (r == row && c > col && col < after.cols) {
        // Writing the unchanged cells between again may be cheaper than moving.
        std::size_t rewrite = 0;
        for (int k = col; k < c && rewrite < move; ++k) {
          const ScreenCell& between = after.at(r, k);
          rewrite = between.pen == pen ? rewrite + Utf8Length(between.ch) : move;
        }
        move = std::min(move, rewrite);
      }
      bytes += move + PenChange(pen, want.pen) + Utf8Length(want.ch);
      pen = want.pen;
      row = r;
      col = c + 1;
    }
  }
  if (after.cursor_visible != before.cursor_visible) bytes += 6;  // ESC [ ? 25 h / l
  bytes += Move(row, col, after.cursor_row, after.cursor_col, after.cols);
  return bytes;
}

std::size_t ModeBytes(std::string_view out) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] != '\x1b') continue;
    if (out[i + 1] == '=' || out[i + 1] == '>') {  // keypad modes
      bytes += 2;
      ++i;
      continue;
    }
    if (out[i + 1] != '[' || i + 2 >= out.size() || out[i + 2] != '?') continue;
    std::size_t end = i + 3;
    while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
    if (end == out.size() || (out[end] != 'h' && out[end] != 'l')) continue;
    std::string_view params = out.substr(i + 3, end - i - 3);
    if (params != "25") bytes += end + 1 - i;
    i = end;
  }
  return bytes;
}

}  // namespace bench
