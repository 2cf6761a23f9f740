// The form: its creation, its procedures, its picture and its cursor.
#include "forms/form.h"

#include <algorithm>
#include <exception>
#include <new>

#include "forms/draw.h"
#include "forms/focus.h"
#include "forms/runtime.h"

namespace forms {

namespace {

// The first procedure in `events` for (control, event); the table ends at
// its first (0, 0) entry. Null when there is none.
Procedure FindProcedure(std::span<const EventEntry> events, std::uint8_t control, EventCode event) {
  for (const EventEntry& entry : events) {
    if (entry.control == 0 && entry.event == EventCode{}) break;
    if (entry.control == control && entry.event == event) return entry.procedure;
  }
  return nullptr;
}

RunEnd Failed(const Failure& failure) { return {RunEnd::Way::Failed, failure}; }

}  // namespace

void Form::Create(const FormDesc& desc, const Rect& screen) {
  events_ = desc.events;
  panel_.controls = CreateControls(desc);
  window_ = Window(desc.controls.front(), screen);
}

void Form::Reveal() {
  shown_ = true;
  panel_.focus = FirstFocus(panel_.controls);
}

Control& Form::control(std::uint8_t index, const Failure& otherwise) {
  if (index >= panel_.controls.size()) Raise(otherwise);
  return panel_.controls[index];
}

std::optional<RunEnd> Form::RaiseEvent(std::uint8_t control, EventCode event) {
  Procedure procedure = FindProcedure(events_, control, event);
  if (!procedure) return std::nullopt;
  // A procedure runs to its end or is left in the middle; nothing it throws
  // goes further than here.
  try {
    procedure();
  } catch (const ProcedureLeft& left) {
    return left.end;
  } catch (const Failure& failure) {
    return Failed(failure);
  } catch (const std::bad_alloc&) {
    return Failed(kOutOfMemoryFailure);
  } catch (const std::exception&) {
    // A fault of the library underneath, not one the program raised: it
    // still ends through the report, so the terminal is put back.
    return Failed(kInternalFailure);
  }
  return std::nullopt;
}

std::string_view Form::caption() const {
  return panel_.controls.empty() ? std::string_view{} : panel_.controls.front().caption;
}

Rect Form::PlaceOf(int control) const { return ControlPlace(panel_.controls[control], Client()); }

void Form::LetGoOfMouse() {
  capture_ = {};
  LetGo(panel_);
}

void Form::Draw(Grid& grid) const {
  if (shown_) DrawFormWindow(grid, window_, panel_);
}

Point Form::Parked() const {
  const Rect below = window_.state() == WindowState::Minimized ? Icon() : window_.frame();
  // A failure report moves one line down, writes, and moves down again: from
  // the third row from the bottom at the lowest, that never scrolls the
  // picture, even when the window reaches the bottom row (the report then
  // stands over its lowest rows).
  return {0, std::clamp(below.bottom() + 1, 0, window_.screen().height - 3)};
}

std::optional<Cursor> Form::CursorPlace(Point parked) const {
  const Cursor resting{parked, false, RestPlace(parked)};
  const int focus = panel_.focus;
  if (!shown_ || window_.state() == WindowState::Minimized || focus <= 0) return resting;
  const Control& box = panel_.controls[focus];
  if (!box.field) return resting;
  const Rect place = PlaceOf(focus);
  const int inside = box.desc.has_border ? 1 : 0;
  const Point at{place.col + inside + box.field->caret_column(), place.row + place.height / 2};
  // The insertion point may lie where sizing hides it, or past the border.
  if (at.col >= place.col + inside + TextFieldWidth(box.desc)) return resting;
  if (!Client().contains(at) || !window_.screen().contains(at)) return resting;
  return Cursor{at, true};
}

// The left edge of the middle row of the control that has the focus: on a
// button that is its focus mark.
Point Form::RestPlace(Point otherwise) const {
  if (!shown_) return otherwise;
  if (window_.state() == WindowState::Minimized) return Icon().middle_left();
  if (panel_.focus <= 0) return otherwise;
  const Point at = PlaceOf(panel_.focus).middle_left();
  return Client().contains(at) && window_.screen().contains(at) ? at : otherwise;
}

}  // namespace forms
