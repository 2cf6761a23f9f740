// Drawing command buttons, text boxes and labels.
#include <algorithm>

#include "forms/draw.h"

namespace forms {

namespace {

constexpr std::uint8_t kFocusLeft = 0x10;   // ►
constexpr std::uint8_t kFocusRight = 0x11;  // ◄

Attr ColoursOf(const ControlDesc& desc) { return MakeAttr(desc.background, desc.foreground); }

// right() and bottom() are the last cells inside, hence the + 1: columns 0..4 and 3..9 share 3..4,
// giving width 4 - 3 + 1 = 2. Rectangles that do not meet give a size of 0, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  int col = std::max(a.col, b.col), row = std::max(a.row, b.row);
  int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  return {col, row, std::max(0, right - col + 1), std::max(0, bottom - row + 1)};
}

void DrawTextBox(Grid& grid, const Control& box, const Rect& area, const Rect& clip) {
  const Attr attr = ColoursOf(box.desc);
  grid.fill(area, Cell{' ', attr}, clip);
  int inside = 0;
  if (box.desc.has_border) {
    DrawBox(grid, area, attr, clip);
    inside = 1;
  }
  if (box.field) {
    // The visible line stops at the border even where the text is longer.
    Rect line{area.col + inside, area.row + area.height / 2, TextFieldWidth(box.desc), 1};
    // The text stands on the middle row: row 1 of a box 3 high, row 0 of one 1 high. Its width
    // comes from the same function that sized the field in CreateControls, so the two agree.
    grid.write(line.col, line.row, box.field->visible(), attr, Intersect(line, clip));
  }
}

void DrawLabel(Grid& grid, const Control& label, const Rect& area, const Rect& clip) {
  const Attr attr = ColoursOf(label.desc);
  const Rect inside = Intersect(area, clip);
  grid.fill(area, Cell{' ', attr}, inside);
  auto lines = WrapLabel(label.caption, area.width);
  // Lines beyond the label's height are dropped.
  for (int i = 0; i < static_cast<int>(lines.size()) && i < area.height; ++i) {
    int length = static_cast<int>(lines[i].size());
    int col = area.col;
    // WrapLabel makes no line longer than the width, so neither offset is negative. A line of 5 in
    // a width of 10 moves 5 columns for Right and 2 for Center.
    if (label.desc.alignment == Alignment::Right) col += area.width - length;
    if (label.desc.alignment == Alignment::Center) col += (area.width - length) / 2;
    grid.write(col, area.row + i, lines[i], attr, inside);
  }
}

}  // namespace

// When the spare columns are odd, the extra one goes to the left: width 10 and length 3 give 1 +
// (8 - 3 + 1) / 2 = 4, leaving three blanks before the caption and two after.
int ButtonCaptionColumn(int width, int length) {
  return length < width - 2 ? 1 + (width - 2 - length + 1) / 2 : 1;
}

void DrawButton(Grid& grid, const Rect& area, std::string_view caption, Attr attr, bool focused,
                bool pressed, const Rect& clip) {
  // Replaced before anything is drawn, so the face, frame, focus marks and caption all change
  // together.
  if (pressed) attr = kPressedAttr;
  grid.fill(area, Cell{' ', attr}, clip);
  DrawBox(grid, area, attr, clip);
  const int middle = area.row + area.height / 2;
  // The marks replace cells of the side edges, so they must follow DrawBox. With a height of 2 the
  // middle row is the bottom one, and they would overwrite its corners.
  if (focused && area.height > 2) {
    grid.put(area.col, middle, {kFocusLeft, attr}, clip);
    grid.put(area.right(), middle, {kFocusRight, attr}, clip);
  }
  int length = static_cast<int>(caption.size());
  // Held at 0 because substr takes an unsigned count: a negative room would become a huge one and
  // let the whole caption through.
  int room = std::max(0, area.width - 2);
  grid.write(area.col + ButtonCaptionColumn(area.width, length), middle,
             caption.substr(0, std::min(length, room)), attr, clip);
}

void DrawControl(Grid& grid, const Control& control, Point origin, const Rect& clip, bool focused,
                 bool pressed) {
  const Rect area{origin.col, origin.row, control.desc.width, control.desc.height};
  switch (control.desc.kind) {
    case ControlKind::CommandButton:
      // A button's caption is always black on its face colour.
      DrawButton(grid, area, ShownCaption(control.caption),
                 MakeAttr(control.desc.background, PcColour::Black), focused, pressed, clip);
      break;
    case ControlKind::TextBox:
      DrawTextBox(grid, control, area, clip);
      break;
    case ControlKind::Label:
      DrawLabel(grid, control, area, clip);
      break;
    // The form is entry 0 of the panel, and DrawFormWindow draws it.
    case ControlKind::Form:
      break;
  }
}

// The lines are views into `text`, which must outlive them. There is at least one: an empty text
// gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    // CR LF is one line end.
    text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
}

std::vector<std::string> WrapLabel(std::string_view caption, int width) {
  std::vector<std::string> lines;
  // With a width of 0 the cutting below would remove nothing from the text and never end.
  if (width < 1) return lines;
  const std::size_t w = static_cast<std::size_t>(width);
  std::vector<std::string_view> parts = SplitLines(caption);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  for (std::string_view rest : parts) {
    do {
      if (rest.size() <= w) {
        lines.emplace_back(rest);
        break;
      }
      // Looks one character past the width, since a blank there still lets a full line stand: at
      // width 5, "hello world" finds the blank at 5 and gives "hello" and "world".
      std::size_t blank = rest.substr(0, w + 1).find_last_of(' ');
      if (blank == std::string_view::npos || blank == 0) {
        if (blank == 0) {
          rest.remove_prefix(1);  // a blank at the start of a line breaks nothing
          continue;
        }
        // No blank within reach, so the word itself is cut: "abcdefgh" at width 5 gives "abcde",
        // then "fgh".
        lines.emplace_back(rest.substr(0, w));
        rest.remove_prefix(w);
      } else {
        lines.emplace_back(rest.substr(0, blank));
        // The blank broken at belongs to neither line.
        rest.remove_prefix(blank + 1);
      }
    } while (true);
  }
  return lines;
}

}  // namespace forms
