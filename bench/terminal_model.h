// An in-memory xterm that the program under measurement draws on, so that its
// pictures can be compared cell by cell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bench/least_bytes.h"

struct VTerm;
struct VTermScreen;

namespace bench {

class TerminalModel {
 public:
  // `reply` gets what the terminal answers (to a status query, say), to be
  // sent back to the program.
  TerminalModel(int cols, int rows, std::function<void(std::string_view)> reply);
  ~TerminalModel();
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;

  void Feed(std::string_view bytes);
  Snapshot Snap() const;

 private:
  friend struct TerminalModelCallbacks;
  int cols_;
  int rows_;
  std::function<void(std::string_view)> reply_;
  VTerm* vt_;
  VTermScreen* screen_;
  bool cursor_visible_ = true;
};

}  // namespace bench
