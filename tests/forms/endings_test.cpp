// How a run ends: exit statuses, the screen's ending and the failure report.
#include <gtest/gtest.h>

#include <new>
#include <utility>

#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

// Runs a whole form against a scripted display and checks how the run finishes: the status RunForm
// returns, and the ending and report the display receives. The tests replace a procedure in the
// form's event table, queue input and then call RunForm, which plays it. A script that runs out
// counts as lost input and gives 129; a failure inside the run gives 255 and a report. The last
// test calls the operations with no run around them, where the failure reaches the caller as an
// exception.
TEST(Endings, EachWayOutHasItsStatusAndScreen) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    int status;
    Ending ending;
  };
  const Case cases[] = {
      {"input gone", [](auto&) {}, 129, Ending::Kept},
      {"Ctrl+C", [](auto& d) { d.Key(Key::CtrlC); }, 130, Ending::Interrupted},
      {"Ctrl+F4", [](auto& d) { d.Key(Key::CtrlF4); }, 0, Ending::Cleared},
      {"a procedure ends the program", [](auto& d) { d.Key(Key::BackTab).Key(Key::Enter); }, 0,
       Ending::Cleared},
      {"Alt+F4 and Esc leave it running", [](auto& d) { d.Key(Key::AltF4).Key(Key::Escape); }, 129,
       Ending::Kept},
  };
  for (const Case& c : cases) {
    TestForm form = MainLikeForm();
    // Focus starts on Command1 and BackTab wraps it to Command2, so the script's BackTab and Enter
    // reach this entry.
    form.events[3].procedure = [] { EndProgram(); };  // Quit
    ScriptedDisplay display;
    c.script(display);
    EXPECT_EQ(RunForm(form, display), c.status) << c.name;
    // Whichever way the run ends, the display must be finished once, not again on a second path.
    EXPECT_EQ(display.finish_calls(), 1) << c.name;
    EXPECT_EQ(display.ending(), c.ending) << c.name;
    EXPECT_EQ(display.report(), "") << c.name;
  }
}

TEST(Endings, EndingDuringLoadLeavesTheScreenUntouched) {
  TestForm form = MainLikeForm();
  // Entry 0 is the load event, which runs before the first frame. Ending there still returns 0,
  // but the screen is Kept, not Cleared, since the form never appeared on it.
  form.events[0].procedure = [] { EndProgram(); };
  ScriptedDisplay display;
  EXPECT_EQ(RunForm(form, display), 0);
  EXPECT_FALSE(display.presented());
  EXPECT_EQ(display.ending(), Ending::Kept);
}

TEST(Endings, ADescriptionOutOfIndexOrderIsRefusedBeforeAnythingShows) {
  TestForm form = MainLikeForm();
  // The two controls now stand at each other's places, so the list is no longer in index order.
  std::swap(form.controls[2], form.controls[3]);
  ScriptedDisplay display;
  EXPECT_EQ(RunForm(form, display), 255);
  EXPECT_EQ(display.report(), "Illegal function call in module TESTMOD at address 0E07:0052");
  EXPECT_FALSE(display.presented());
  EXPECT_TRUE(Trace().empty());  // not even the load event ran
}

TEST(Endings, FailureInAClickIsReportedUnderThePicture) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] {
    // This text must reach the screen before the failure on the next line, as the picture check
    // below relies on it.
    SetText(Text2, "half done");
    // The two numbers come out in the report as four hex digits each: 0x1A2B and 0x00C4 give
    // 1A2B:00C4.
    Raise({failures::kInputPastEnd, 0x1A2B, 0x00C4});
  };
  ScriptedDisplay display;
  display.Key(Key::Enter).Key(Key::Enter);
  EXPECT_EQ(RunForm(form, display), 255);
  EXPECT_EQ(display.finish_calls(), 1);
  EXPECT_EQ(display.ending(), Ending::Report);
  EXPECT_EQ(display.report(), "Input past end of file in module TESTMOD at address 1A2B:00C4");
  // The loop stopped at the failure: the second Enter was never taken.
  EXPECT_EQ(display.events_taken(), 1);
  // What the click had drawn stays; the cursor waits below the frame.
  EXPECT_EQ(Picture(display.screen(), {3, 10, 9, 1}), "half done\n");
  EXPECT_EQ(display.cursor().at, (Point{0, 21}));
}

TEST(Endings, FailureDuringLoadReportsOverTheScreenAsFound) {
  TestForm form = MainLikeForm();
  form.events[0].procedure = [] { Raise({failures::kFileNotFound, 0x0001, 0x0002}); };
  ScriptedDisplay display;
  display.Key(Key::Enter);
  EXPECT_EQ(RunForm(form, display), 255);
  EXPECT_FALSE(display.presented());
  EXPECT_EQ(display.report(), "File not found in module TESTMOD at address 0001:0002");
}

TEST(Endings, FailedAllocationIsOutOfMemory) {
  TestForm form = MainLikeForm();
  // A plain C++ exception carries no address, so the report shows one the runtime supplies.
  form.events[2].procedure = [] { throw std::bad_alloc(); };
  ScriptedDisplay display;
  display.Key(Key::Enter);
  EXPECT_EQ(RunForm(form, display), 255);
  EXPECT_EQ(display.report(), "Out of memory in module TESTMOD at address 0E07:0040");
  // The same step always shows the same address.
  ScriptedDisplay again;
  again.Key(Key::Enter);
  RunForm(form, again);
  EXPECT_EQ(again.report(), display.report());
}

TEST(Endings, AnyOtherExceptionStillEndsThroughTheReport) {
  TestForm form = MainLikeForm();
  // Position 9 is past the end of a three-character string, so substr throws std::out_of_range,
  // which is not a Failure. It is reported as an illegal function call, at a different address
  // from a failed allocation.
  form.events[2].procedure = [] { (void)std::string("abc").substr(9); };
  ScriptedDisplay display;
  display.Key(Key::Enter);
  EXPECT_EQ(RunForm(form, display), 255);
  EXPECT_EQ(display.report(), "Illegal function call in module TESTMOD at address 0E07:0048");
}

TEST(Endings, OperationsOnAControlThatIsNotThereFail) {
  struct Case {
    std::string name;
    Procedure procedure;
    std::string report;
  };
  // The message is the same for these three misuses; the address tells which operation failed.
  const Case cases[] = {
      {"no such control", [] { SetCaption(9, "x"); },
       "Illegal function call in module TESTMOD at address 0E07:0128"},
      {"a text box has no caption", [] { GetCaption(Text1); },
       "Illegal function call in module TESTMOD at address 0E07:0110"},
      {"a button has no text", [] { SetText(Command1, "x"); },
       "Illegal function call in module TESTMOD at address 0E07:0140"},
  };
  for (const Case& c : cases) {
    TestForm form = MainLikeForm();
    form.events[2].procedure = c.procedure;
    ScriptedDisplay display;
    // Enter clicks the focused Command1, whose entry was replaced above, so the operation runs
    // inside a live run.
    display.Key(Key::Enter);
    EXPECT_EQ(RunForm(form, display), 255) << c.name;
    EXPECT_EQ(display.report(), c.report) << c.name;
  }
}

TEST(Endings, OperationsOutsideARunFail) {
  // No RunForm is active to turn the failure into a report and status 255, so it arrives here as a
  // Failure.
  EXPECT_THROW(SetText(Text2, "x"), Failure);
  EXPECT_THROW(MsgBox("x"), Failure);
}

}  // namespace
}  // namespace forms::testing
