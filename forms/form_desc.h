// A form description: plain data that the runtime reads to create a form.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "forms/grid.h"

namespace forms {

enum class ControlKind : std::uint8_t { Form, CommandButton, TextBox, Label };
enum class BorderStyle : std::uint8_t {
  None,
  FixedSingle,
  SizableSingle,
  FixedDouble,
  SizableDouble
};
enum class WindowState : std::uint8_t { Normal, Minimized, Maximized };
enum class Alignment : std::uint8_t { Left, Right, Center };

// One entry per control, in index order; entry 0 is the form itself.
// Places count in cells: the form's from the screen's top left, a control's
// from the top-left cell of the form's client area (inside the frame).
// The description holds every setting of the form's design. This runtime
// draws the one kind of window it needs, a single border with all three
// title-row boxes, and single-line text boxes: `border`, `min_button` and
// `max_button` decide only which window commands are offered, and
// `control_box`, `multi_line` and `auto_size` are recorded, not acted on.
struct ControlDesc {
  std::uint8_t index = 0;
  std::string_view name;
  ControlKind kind = ControlKind::Form;
  std::string_view caption;  // the caption, or a text box's text
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  PcColour background = PcColour::Black;
  PcColour foreground = PcColour::LightGrey;
  int tab_index = 0;
  bool tab_stop = false;
  bool visible = true;
  bool enabled = true;
  // A form's settings.
  BorderStyle border = BorderStyle::SizableSingle;
  bool control_box = true;
  bool min_button = true;
  bool max_button = true;
  WindowState window_state = WindowState::Normal;
  // A command button's.
  bool default_button = false;
  bool cancel_button = false;
  // A text box's and a label's.
  bool has_border = true;
  bool multi_line = false;
  Alignment alignment = Alignment::Left;
  bool auto_size = false;
};

// The events a program's procedures can be wired to. The values are the
// codes an EventTable entry holds (one byte); code 0 is no event, so that
// the entry (0, 0), `EventEntry{}`, ends the table.
enum class EventCode : std::uint8_t { Click = 2, Load = 12 };

using Procedure = void (*)();

// An EventTable entry: a control's index, an event of it, its procedure.
struct EventEntry {
  std::uint8_t control = 0;
  EventCode event{};
  Procedure procedure = nullptr;
};

struct FormDesc {
  std::span<const ControlDesc> controls;  // index order, the form first
  std::span<const EventEntry> events;     // EventTable, ended by (0, 0): EventEntry{}
};

}  // namespace forms
