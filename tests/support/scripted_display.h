// A fake display for headless tests: plays a script of input events and keeps
// every frame the runtime presents, and how it finished.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "forms/display.h"

namespace forms {

// Readable failures for the cursor a frame asks for.
inline void PrintTo(const Cursor& c, std::ostream* out) {
  *out << "{at " << c.at.col << "," << c.at.row << (c.visible ? " visible" : " hidden") << ", rest "
       << c.rest.col << "," << c.rest.row << "}";
}

}  // namespace forms

namespace forms::testing {

class ScriptedDisplay : public Display {
 public:
  // A screen of `rows` rows (25 or 24) to start with.
  explicit ScriptedDisplay(int rows = Grid::kRows) : rows_(rows) {}

  struct Frame {
    Grid grid;
    Cursor cursor;
  };
  using Check = std::function<void(const ScriptedDisplay&)>;

  // The script. Each call appends; the runtime takes the steps in order.
  ScriptedDisplay& Push(Event event) {
    script_.emplace_back(std::move(event));
    return *this;
  }
  ScriptedDisplay& Key(forms::Key key) { return Push(KeyEvent{key, 0}); }
  ScriptedDisplay& Char(unsigned char ch) { return Push(KeyEvent{forms::Key::Char, ch}); }
  ScriptedDisplay& Type(std::string_view text) {
    for (unsigned char ch : text) Char(ch);
    return *this;
  }
  ScriptedDisplay& Mouse(MouseAction action, int col, int row,
                         MouseButton button = MouseButton::Left) {
    return Push(MouseEvent{action, button, col, row});
  }
  ScriptedDisplay& Press(int col, int row) { return Mouse(MouseAction::Press, col, row); }
  ScriptedDisplay& Release(int col, int row) { return Mouse(MouseAction::Release, col, row); }
  ScriptedDisplay& Drag(int col, int row) { return Mouse(MouseAction::Drag, col, row); }
  ScriptedDisplay& Click(int col, int row) { return Press(col, row).Release(col, row); }
  // The screen changes to `rows` rows: a ResizeEvent in the script.
  ScriptedDisplay& Rows(int rows) {
    script_.emplace_back(rows);
    return *this;
  }
  // Runs `check` once every event before it has been taken and handled,
  // that is when the runtime asks for the next event after those.
  ScriptedDisplay& Then(Check check) {
    script_.emplace_back(std::move(check));
    return *this;
  }

  // What the runtime did.
  const std::vector<Frame>& frames() const { return frames_; }
  bool presented() const { return !frames_.empty(); }
  const Grid& screen() const { return frames_.back().grid; }  // only after a Present
  const Cursor& cursor() const { return frames_.back().cursor; }
  int finish_calls() const { return finish_calls_; }
  Ending ending() const { return ending_; }
  const std::string& report() const { return report_; }
  int events_taken() const { return events_taken_; }

  // Display
  int ScreenRows() const override { return rows_; }
  void Present(const Grid& grid, const Cursor& cursor) override {
    frames_.push_back({grid, cursor});
  }
  Event NextEvent() override {
    while (!script_.empty()) {
      auto step = std::move(script_.front());
      script_.pop_front();
      if (auto* check = std::get_if<Check>(&step)) {
        (*check)(*this);
        continue;
      }
      if (auto* rows = std::get_if<int>(&step)) {
        rows_ = *rows;
        ++events_taken_;
        return ResizeEvent{};
      }
      ++events_taken_;
      return std::get<Event>(std::move(step));
    }
    // Dry: the input is gone. A runtime that keeps asking after that has a
    // fault that would otherwise hang the test.
    if (++hangups_ > 1000) {
      std::fputs("ScriptedDisplay: the runtime ignores the end of input\n", stderr);
      std::abort();
    }
    return HangupEvent{};
  }
  void Finish(Ending ending, std::string_view report) override {
    ++finish_calls_;
    ending_ = ending;
    report_ = report;
  }

 private:
  std::deque<std::variant<Event, Check, int>> script_;  // int: a new number of rows
  int rows_;
  std::vector<Frame> frames_;
  int finish_calls_ = 0;
  Ending ending_ = Ending::Kept;
  std::string report_;
  int events_taken_ = 0;
  int hangups_ = 0;
};

}  // namespace forms::testing
