// The in-memory terminal: libvterm's screen, read back as PC cells.
#include "tests/support/virtual_screen.h"

#include <vterm.h>

#include <utility>

#include "cp437/cp437.h"

namespace test_support {
namespace {

// ANSI colour number to PC colour number. The swap (blue 1 <-> red 4,
// cyan 3 <-> brown 6, and the same in the bright half) is its own inverse.
constexpr int kAnsiToPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The default test comes first because libvterm marks a default colour with a flag beside its
// ordinary value, which would otherwise be read as a palette index or RGB. ANSI red, index 1,
// becomes PC 4; index 16 and up gives kOtherColour.
int PcColour(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultColour;
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
    return kAnsiToPc[colour.indexed.idx];
  return kOtherColour;
}

// Keeps palette indexes unmapped, unlike PcColour. The kRgbColour offset keeps RGB apart from
// them: RGB black is 1 << 24, not index 0, and red 255, green 128, blue 0 is kRgbColour +
// 0xFF8000.
int TerminalColour(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultColour;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return kRgbColour + (colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue);
}

// Underline comes as a number because libvterm tells several styles apart; any nonzero style sets
// the one bit.
std::uint8_t Flags(bool bold, int underline, bool italic, bool blink, bool reverse, bool strike) {
  return static_cast<std::uint8_t>((bold ? kBold : 0) | (underline ? kUnderline : 0) |
                                   (italic ? kItalic : 0) | (blink ? kBlink : 0) |
                                   (reverse ? kReverse : 0) | (strike ? kStrike : 0));
}

}  // namespace

// Static functions, as libvterm's C interface needs plain function pointers. Each gets its
// VirtualScreen back through user, the this pointer registered in the constructor, and returns 1
// for handled.
struct VtermCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VirtualScreen*>(user);
    switch (prop) {
      case VTERM_PROP_CURSORVISIBLE:
        self->cursor_visible_ = value->boolean != 0;
        break;
      // Title and icon name share one counter and one string, so the later of the two is what
      // title() returns.
      case VTERM_PROP_TITLE:
      case VTERM_PROP_ICONNAME:
        ++self->title_changes_;
        self->title_ = value->string ? value->string : "";
        break;
      // Only entering is recorded: leaving the alternate screen does not clear the flag, so it
      // tells of use at any time since construction.
      case VTERM_PROP_ALTSCREEN:
        if (value->boolean) self->alt_screen_used_ = true;
        break;
      case VTERM_PROP_MOUSE:
        self->mouse_mode_ = value->number;
        break;
      default:
        break;
    }
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<VirtualScreen*>(user)->bells_;
    return 1;
  }
  static int PushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<VirtualScreen*>(user)->scrolled_off_;
    return 1;
  }
};

VirtualScreen::VirtualScreen(int cols, int rows, TerminalQuirks quirks)
    : cols_(cols), rows_(rows), quirks_(std::move(quirks)) {
  // Only these two quirks change how output is drawn. The other two, answers and identity, act in
  // TakeReplies, so they do not keep Feed from passing bytes straight on.
  plain_ = quirks_.repeat == TerminalQuirks::Repeat::All && quirks_.erase_in_colour;
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer to this table and calls through it for as long as
  // the terminal lives.
  static const VTermScreenCallbacks callbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &VtermCallbacks::SetTermProp,
      .bell = &VtermCallbacks::Bell,
      .resize = nullptr,
      .sb_pushline = &VtermCallbacks::PushLine,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without this libvterm has no second buffer and does not carry out a switch to the alternate
  // screen.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // The reset reports the initial properties; they are no change by the program.
  title_changes_ = 0;
  alt_screen_used_ = false;
}

// This frees screen_ too, which belongs to vt_.
VirtualScreen::~VirtualScreen() { vterm_free(vt_); }

void VirtualScreen::Feed(std::string_view bytes) {
  // Logged before any quirk applies, so the log also holds sequences the terminal ignores.
  log_.append(bytes);
  if (plain_) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
  } else {
    FeedWithQuirks(bytes);
  }
}

// The own copies must change with libvterm's size, as Text and Dump take their bounds from them.
// Note that libvterm takes rows first.
void VirtualScreen::Resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  vterm_set_size(vt_, rows, cols);
}

// Goes past both the log and the quirks, but the callbacks still run, so a title or bell in these
// bytes is counted.
void VirtualScreen::FeedFromElsewhere(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string VirtualScreen::TakeReplies() {
  std::string replies;
  char buffer[256];
  while (std::size_t n = vterm_output_read(vt_, buffer, sizeof buffer)) replies.append(buffer, n);
  // Checked after the read loop, so that a terminal that does not answer still empties libvterm's
  // output buffer.
  if (!quirks_.answers) return {};
  static constexpr std::string_view kOwnIdentity = "\033[>0;100;0c";
  if (!quirks_.identity.empty()) {
    // The search resumes behind the inserted text, so an identity that itself contains libvterm's
    // answer is not replaced again without end.
    for (std::size_t at = replies.find(kOwnIdentity); at != std::string::npos;
         at = replies.find(kOwnIdentity, at + quirks_.identity.size()))
      replies.replace(at, kOwnIdentity.size(), quirks_.identity);
  }
  return replies;
}

// A position off the screen gives a default blank cell. Only the first code point is kept, so
// combining marks are dropped.
ScreenCell VirtualScreen::cell(int col, int row) const {
  VTermScreenCell raw{};
  ScreenCell out;
  if (!vterm_screen_get_cell(screen_, VTermPos{row, col}, &raw)) return out;
  out.code = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  out.cp437 = cp437::FromUnicode(out.code);
  out.colours = {PcColour(raw.fg, true), PcColour(raw.bg, false)};
  // Red on the default background, 4 on -1, becomes -1 on 4 here; pen(col, row) leaves the colours
  // alone and reports kReverse instead.
  if (raw.attrs.reverse) std::swap(out.colours.fg, out.colours.bg);
  return out;
}

// The position is asked of libvterm each time, while visibility is what SetTermProp last stored.
TerminalCursor VirtualScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.col, pos.row, cursor_visible_};
}

Pen VirtualScreen::pen(int col, int row) const {
  VTermScreenCell raw{};
  if (!vterm_screen_get_cell(screen_, VTermPos{row, col}, &raw)) return {};
  return {TerminalColour(raw.fg, true), TerminalColour(raw.bg, false),
          Flags(raw.attrs.bold, raw.attrs.underline, raw.attrs.italic, raw.attrs.blink,
                raw.attrs.reverse, raw.attrs.strike)};
}

Pen VirtualScreen::pen() const {
  VTermState* state = vterm_obtain_state(vt_);
  // VTermValue is a union: each use below must read the member that fits the attribute, color,
  // number or boolean.
  auto attr = [&](VTermAttr a) {
    VTermValue value{};
    vterm_state_get_penattr(state, a, &value);
    return value;
  };
  return {TerminalColour(attr(VTERM_ATTR_FOREGROUND).color, true),
          TerminalColour(attr(VTERM_ATTR_BACKGROUND).color, false),
          Flags(attr(VTERM_ATTR_BOLD).boolean, attr(VTERM_ATTR_UNDERLINE).number,
                attr(VTERM_ATTR_ITALIC).boolean, attr(VTERM_ATTR_BLINK).boolean,
                attr(VTERM_ATTR_REVERSE).boolean, attr(VTERM_ATTR_STRIKE).boolean)};
}

std::string VirtualScreen::Row(int row) const { return Text(0, row, cols_); }

// Gives one byte per cell and cuts off at the right edge: width 5 from column 78 of 80 yields two
// bytes.
std::string VirtualScreen::Text(int col, int row, int width) const {
  std::string out;
  for (int c = col; c < col + width && c < cols_; ++c) {
    int byte = cell(c, row).cp437;
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

// Prints the code points themselves, so a glyph that Row shows as '?' can still be recognised.
// Cursor positions count from 0.
std::string VirtualScreen::Dump() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) out += cp437::Utf8(cell(col, row).code);
    out += '\n';
  }
  TerminalCursor at = cursor();
  out += "cursor at column " + std::to_string(at.col) + ", row " + std::to_string(at.row) +
         (at.visible ? ", visible\n" : ", hidden\n");
  return out;
}

}  // namespace test_support
