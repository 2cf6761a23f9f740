// Drawing the desktop, frames, the title row and a minimized form's icon.
#include <algorithm>

#include "forms/draw.h"
#include "forms/window_geometry.h"

namespace forms {

namespace {

constexpr std::uint8_t kMinimizeGlyph = 0x19;
constexpr std::uint8_t kMaximizeGlyph = 0x18;
constexpr std::uint8_t kRestoreGlyph = 0x12;

// Writes over the top edge of the frame, so it has to run after DrawBox.
void DrawTitleRow(Grid& grid, const Rect& frame, std::string_view caption, bool maximized) {
  TitleLayout title = LayOutTitle(frame);
  grid.fill({title.title_first, frame.row, title.title_cells, 1}, Cell{' ', kTitleAttr});
  int length = static_cast<int>(caption.size());
  int start = CaptionStart(title, length);
  // The inner max keeps the count from going negative when the title has no cells; substr would
  // read a negative count as a huge one.
  grid.write(start, frame.row, caption.substr(0, std::max(0, std::min(length, title.title_cells))),
             kTitleAttr);
  DrawTitleBox(grid, title.menu_box, frame.row, kMenuGlyph, kFrameAttr);
  DrawTitleBox(grid, title.minimize_box, frame.row, kMinimizeGlyph, kFrameAttr);
  DrawTitleBox(grid, title.maximize_box, frame.row, maximized ? kRestoreGlyph : kMaximizeGlyph,
               kFrameAttr);
}

void DrawIcon(Grid& grid, const Rect& icon, std::string_view caption) {
  grid.fill(icon, Cell{' ', kFrameAttr});
  DrawBox(grid, icon, kFrameAttr);
  // Leaves out the two columns of the side edges. The icon must be at least 2 wide, or the count
  // turns negative and no longer limits the text.
  std::string_view shown = TrimmedCaption(caption).substr(0, icon.width - 2);
  grid.write(icon.col + 1, icon.row + 1, shown, kFrameAttr);
}

}  // namespace

void DrawDesktop(Grid& grid) { grid.fill(grid.whole(), Cell{kDesktopChar, kDesktopAttr}); }

void DrawBox(Grid& grid, const Rect& area, Attr attr, const Rect& clip) {
  // The four corners need two rows and two columns. A smaller area gets no frame at all, so a
  // button one row high shows just its face and caption.
  if (area.width < 2 || area.height < 2) return;
  const int right = area.right(), bottom = area.bottom();
  for (int col = area.col + 1; col < right; ++col) {
    grid.put(col, area.row, {0xC4, attr}, clip);
    grid.put(col, bottom, {0xC4, attr}, clip);
  }
  for (int row = area.row + 1; row < bottom; ++row) {
    grid.put(area.col, row, {0xB3, attr}, clip);
    grid.put(right, row, {0xB3, attr}, clip);
  }
  grid.put(area.col, area.row, {0xDA, attr}, clip);
  grid.put(right, area.row, {0xBF, attr}, clip);
  grid.put(area.col, bottom, {0xC0, attr}, clip);
  grid.put(right, bottom, {0xD9, attr}, clip);
}

// Takes three cells, `col` to `col + 2`, and the caller must leave room for them.
void DrawTitleBox(Grid& grid, int col, int row, std::uint8_t glyph, Attr attr) {
  grid.put(col, row, {'[', attr});
  grid.put(col + 1, row, {glyph, attr});
  grid.put(col + 2, row, {']', attr});
}

void DrawFormWindow(Grid& grid, const Window& window, const Panel& panel) {
  // The panel must not be empty: front() needs an entry, and entry 0 is the form.
  const Control& form = panel.controls.front();
  if (window.state() == WindowState::Minimized) {
    DrawIcon(grid, window.Icon(form.caption), form.caption);
    return;
  }
  const Rect frame = window.frame();
  DrawBox(grid, frame, kFrameAttr);
  DrawTitleRow(grid, frame, form.caption, window.state() == WindowState::Maximized);
  const Rect client = ClientArea(frame);
  // Blanks the whole client area before the controls go in, so cells that no control covers show
  // the form's background.
  grid.fill(client, Cell{' ', MakeAttr(form.desc.background, form.desc.foreground)});
  DrawControls(grid, panel, client);
}

void DrawControls(Grid& grid, const Panel& panel, const Rect& client) {
  // Starts at 1 to pass over the form. Controls are drawn in index order, so where two overlap the
  // higher index is on top.
  for (int i = 1; i < static_cast<int>(panel.controls.size()); ++i) {
    const Control& control = panel.controls[i];
    // Hidden controls are skipped, not removed, so `i` stays the index that the panel's focus and
    // pressed refer to.
    if (!control.desc.visible) continue;
    // Only the position is used from here; DrawControl takes the size from the control's
    // description.
    const Rect place = ControlPlace(control, client);
    DrawControl(grid, control, {place.col, place.row}, client, i == panel.focus,
                i == panel.pressed);
  }
}

}  // namespace forms
