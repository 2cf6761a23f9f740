// TerminalModel on libvterm.
#include "bench/terminal_model.h"

#include <vterm.h>

namespace bench {

// Keeps a terminal picture in memory by feeding bytes to libvterm and copying the result out as a
// Snapshot. While Feed parses, libvterm calls back with the model as its user pointer: answers go
// straight to reply_, and cursor visibility is noted in cursor_visible_. Snap then takes the cells
// from the screen layer, the cursor position and current pen from the state layer, and visibility
// from that field.
struct TerminalModelCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* val, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<TerminalModel*>(user)->cursor_visible_ = val->boolean;
    return 1;
  }
  static void Output(const char* bytes, size_t len, void* user) {
    static_cast<TerminalModel*>(user)->reply_({bytes, len});
  }
};

namespace {

const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, TerminalModelCallbacks::SetTermProp,
    nullptr, nullptr, nullptr, nullptr,
};

// Default, palette and direct colours share one int. Direct ones are packed and offset by kRgb:
// red 1, green 2, blue 3 gives kRgb + 0x010203.
int Colour(const VTermColor& c, bool fg) {
  if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return kDefault;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return kRgb + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

// Underline comes as a style number, and every nonzero style sets the same flag.
std::uint8_t Flags(bool bold, int underline, bool italic, bool blink, bool reverse, bool strike) {
  return static_cast<std::uint8_t>((bold ? kBold : 0) | (underline ? kUnderline : 0) |
                                   (italic ? kItalic : 0) | (blink ? kBlink : 0) |
                                   (reverse ? kReverse : 0) | (strike ? kStrike : 0));
}

}  // namespace

TerminalModel::TerminalModel(int cols, int rows, std::function<void(std::string_view)> reply)
    : cols_(cols), rows_(rows), reply_(std::move(reply)), vt_(vterm_new(rows, cols)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, TerminalModelCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  // The reset runs after the callbacks are set, so what it announces reaches them.
  vterm_screen_reset(screen_, 1);
}

TerminalModel::~TerminalModel() { vterm_free(vt_); }

void TerminalModel::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

Snapshot TerminalModel::Snap() const {
  Snapshot s;
  s.cols = cols_;
  s.rows = rows_;
  // Stored row by row: at 80 columns, row 2, column 5 is cell 165.
  s.cells.resize(static_cast<std::size_t>(cols_ * rows_));
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
      ScreenCell& out = s.cells[static_cast<std::size_t>(r * cols_ + c)];
      // An empty cell becomes a space, so erased and written blanks give the same ch. Only a
      // cell's first code point is kept.
      out.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
      out.pen = {Colour(cell.fg, true), Colour(cell.bg, false),
                 Flags(cell.attrs.bold, cell.attrs.underline, cell.attrs.italic, cell.attrs.blink,
                       cell.attrs.reverse, cell.attrs.strike)};
    }
  }
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  s.cursor_row = pos.row;
  s.cursor_col = pos.col;
  s.cursor_visible = cursor_visible_;
  auto attr = [&](VTermAttr a) {
    VTermValue v{};
    vterm_state_get_penattr(state, a, &v);
    return v;
  };
  // The pen the next character would be written with, which no cell shows.
  s.pen = {Colour(attr(VTERM_ATTR_FOREGROUND).color, true),
           Colour(attr(VTERM_ATTR_BACKGROUND).color, false),
           Flags(attr(VTERM_ATTR_BOLD).boolean, attr(VTERM_ATTR_UNDERLINE).number,
                 attr(VTERM_ATTR_ITALIC).boolean, attr(VTERM_ATTR_BLINK).boolean,
                 attr(VTERM_ATTR_REVERSE).boolean, attr(VTERM_ATTR_STRIKE).boolean)};
  return s;
}

}  // namespace bench
