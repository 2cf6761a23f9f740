// The forms runtime: runs the start-up form and serves its procedures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "failure/failure.h"
#include "forms/display.h"
#include "forms/form_desc.h"
#include "forms/grid.h"

namespace forms {

inline constexpr int kReportStatus = 255;
inline constexpr int kInterruptStatus = 130;  // as a shell shows an end by SIGINT
inline constexpr int kHangupStatus = 129;     // as a shell shows an end by SIGHUP

class Runtime {
 public:
  explicit Runtime(Display& display);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Creates the form hidden, raises its load event, shows it and runs its
  // event loop. The loop has no end of its own: the run ends when a
  // procedure calls EndProgram, when the window's Close command leaves no
  // form, at Ctrl+C, when the input is gone, or with a failure report. Each
  // of these leaves the screen through the display as that way of ending
  // wants, and gives the exit status returned: 0 for a normal end,
  // kReportStatus after a failure report, kInterruptStatus after Ctrl+C (the
  // caller then ends by SIGINT), kHangupStatus when the input is gone.
  // `module` is the name that failure reports give.
  int RunStartupForm(const FormDesc& form, std::string_view module);

  // The screen model as last drawn.
  const Grid& screen() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Operations for the program's procedures. They act on the runtime that is
// running a form at the time, and on that form's controls by index.
// Each change is drawn before the call returns.
std::string GetCaption(std::uint8_t control);
void SetCaption(std::uint8_t control, std::string_view caption);
void SetText(std::uint8_t control, std::string_view text);

// The modal message box: OK only, no title. Returns 1 (OK).
int MsgBox(std::string_view text);

// Ends the program: closes what is open, clears the screen, exit status 0.
[[noreturn]] void EndProgram();

// The runtime's own failures, each with the fixed address of its step.
// kInternalFailure stands for any other exception that reaches the top.
inline constexpr Failure kOutOfMemoryFailure{failures::kOutOfMemory, 0x0E07, 0x0040};
inline constexpr Failure kInternalFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0048};
inline constexpr Failure kIllegalFormFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0052};
inline constexpr Failure kGetCaptionFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0110};
inline constexpr Failure kSetCaptionFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0128};
inline constexpr Failure kSetTextFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0140};
inline constexpr Failure kMsgBoxFailure{failures::kIllegalFunctionCall, 0x0E07, 0x0158};

}  // namespace forms
