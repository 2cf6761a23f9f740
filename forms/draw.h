// Drawing the runtime's pieces into the screen model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/grid.h"
#include "forms/panel.h"
#include "forms/window.h"

namespace forms {

// Attributes of the runtime's own look.
inline constexpr Attr kDesktopAttr = MakeAttr(PcColour::Black, PcColour::LightGrey);
inline constexpr Attr kFrameAttr = MakeAttr(PcColour::LightGrey, PcColour::Black);
inline constexpr Attr kTitleAttr = MakeAttr(PcColour::Black, PcColour::White);
inline constexpr Attr kPressedAttr = MakeAttr(PcColour::Black, PcColour::LightGrey);
inline constexpr std::uint8_t kDesktopChar = 0xB0;
inline constexpr std::uint8_t kMenuGlyph = 0xF0;  // in the control-menu box: "[≡]"

// Every cell the light shade in light grey on black.
void DrawDesktop(Grid& grid);

// A single-line box on the outer cells of `area`; the inside is left alone.
void DrawBox(Grid& grid, const Rect& area, Attr attr, const Rect& clip = Grid::kWhole);

// A title-row box "[" glyph "]" at `col`.
void DrawTitleBox(Grid& grid, int col, int row, std::uint8_t glyph, Attr attr);

// A form's whole window: frame, title row, client area with the controls of
// `panel` ([0] the form), or the icon when minimized.
void DrawFormWindow(Grid& grid, const Window& window, const Panel& panel);

// The panel's visible controls in `client`, drawn only inside it, with the
// focus and the button pressed as the panel has them.
void DrawControls(Grid& grid, const Panel& panel, const Rect& client);

// One control, its top-left cell at `origin`, drawn only inside `clip`.
void DrawControl(Grid& grid, const Control& control, Point origin, const Rect& clip, bool focused,
                 bool pressed);

// A command button's look, for the form's buttons and the message box's OK.
void DrawButton(Grid& grid, const Rect& area, std::string_view caption, Attr attr, bool focused,
                bool pressed, const Rect& clip = Grid::kWhole);

// The column (from the button's left edge) where a caption of `length`
// characters starts on a button `width` wide; captions that do not fit
// inside the frame start at column 1 and are cut to width - 2.
int ButtonCaptionColumn(int width, int length);

// A text's lines: it is broken at every carriage return, line feed, or the
// two as CR LF. A text ending in a line end ends in an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// A label's caption broken into lines: at blanks so that no line is longer
// than `width`, and at every line end as SplitLines breaks it, a line end at
// the very end giving no line of its own. A word longer than the width is cut.
std::vector<std::string> WrapLabel(std::string_view caption, int width);

}  // namespace forms
