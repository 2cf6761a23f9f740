// The end-to-end harness, checked on its own stand-in program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/e2e/joke_model.h"
#include "tests/e2e/keys.h"
#include "tests/support/process_info.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/scratch_dir.h"

namespace e2e {
namespace {

using test_support::Burst;
using test_support::Colours;
using test_support::ContextSwitches;
using test_support::CpuTicks;
using test_support::Duration;
using test_support::ExitStatus;
using test_support::kDeadline;
using test_support::kDefaultColour;
using test_support::LaunchOptions;
using test_support::OpenFiles;
using test_support::ProcessState;
using test_support::PtyTerminal;
using test_support::ScratchDir;
using test_support::ScreenCell;
using test_support::StatusValue;

LaunchOptions Helper(const ScratchDir& dir, std::vector<std::string> args = {}) {
  LaunchOptions options;
  options.program = E2E_HELPER_BINARY;
  options.args = std::move(args);
  options.directory = dir.path();
  return options;
}

bool Ready(const PtyTerminal& t) { return t.screen().Row(12).starts_with("ready"); }

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// How the helper names its folder: by device and inode, which fit on a row
// however long the path.
std::string CwdLine(const std::filesystem::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return "(no such folder: " + folder.string() + ")";
  return "cwd=" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

TEST(Harness, StartsTheProgramInItsDirectoryTerminalAndEnvironment) {
  struct Case {
    int cols, rows;
    bool frozen;
  };
  for (Case c : {Case{80, 25, true}, Case{80, 24, false}, Case{100, 30, true}}) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    ScratchDir scratch;
    // A folder deeper than a row is wide, its name with blanks in it.
    const std::filesystem::path deep =
        scratch / (std::string(60, 'd') + " a folder/" + std::string(60, 'e') + " deeper");
    std::filesystem::create_directories(deep);
    LaunchOptions options;
    options.program = E2E_HELPER_BINARY;
    options.directory = deep;
    options.cols = c.cols;
    options.rows = c.rows;
    options.frozen_clock = c.frozen;
    PtyTerminal t(options);
    ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
    EXPECT_EQ(Trimmed(t.screen().Row(0)), CwdLine(deep));
    EXPECT_EQ(Trimmed(t.screen().Row(1)), "TERM=xterm-256color LANG=C.UTF-8 TZ=UTC");
    if (c.frozen) {
      EXPECT_EQ(Trimmed(t.screen().Row(2)), "time 12:34:56.47");
    }
    EXPECT_EQ(Trimmed(t.screen().Row(3)), "foreground=yes size=" + std::to_string(c.cols) + "x" +
                                              std::to_string(c.rows) + " session leader=no");
  }
}

// The benchmark's way: the program found on PATH leads its own session, in
// exactly the environment given, and its first output is read as one burst.
TEST(Harness, StartsAProgramInItsOwnSessionAndReadsItsOutputInBursts) {
  ScratchDir dir;
  std::filesystem::path helper = E2E_HELPER_BINARY;
  LaunchOptions options;
  options.program = helper.filename();
  options.args = {"raw"};
  options.own_session = true;
  options.environment = {"PATH=/nowhere:" + helper.parent_path().string(), "TERM=vt100"};
  PtyTerminal t(options);
  Burst first = t.ReadBurst(Duration{300}, kDeadline);
  EXPECT_NE(first.bytes.find("ready"), std::string::npos) << first.bytes;
  EXPECT_LE(t.started(), first.first);
  EXPECT_LE(first.first, first.last);
  EXPECT_TRUE(Ready(t)) << t.Dump();  // shown once the burst is over
  EXPECT_EQ(Trimmed(t.screen().Row(0)), CwdLine(std::filesystem::current_path()));
  EXPECT_EQ(Trimmed(t.screen().Row(1)), "TERM=vt100 LANG=(unset) TZ=(unset)");
  EXPECT_EQ(Trimmed(t.screen().Row(3)), "foreground=yes size=80x25 session leader=yes");
  EXPECT_TRUE(t.ReadBurst(Duration{50}, Duration{50}).bytes.empty());  // nothing more came
  t.Send("q");
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
  EXPECT_GE(t.ended_at(), first.last);
  EXPECT_GT(t.usage().ru_maxrss, 0);
}

TEST(Harness, ReadsCellsAsCodePage437AndPcColours) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  struct Expected {
    int col, row;
    int cp437;
    Colours colours;
  };
  const Expected cells[] = {
      {0, 4, 'A', {1, 14}},                            // ANSI 4 is PC blue, ANSI 11 PC yellow
      {2, 4, 'C', {9, 4}},                             // bright blue on red
      {3, 4, 'R', {0, 2}},                             // reverse video: the colours as seen
      {4, 4, ' ', {kDefaultColour, kDefaultColour}},   // erased
      {0, 5, 0xB0, {kDefaultColour, kDefaultColour}},  // light shade
      {1, 5, 0xF0, {kDefaultColour, kDefaultColour}},  // the control-menu glyph
      {2, 5, 0x1B, {kDefaultColour, kDefaultColour}},  // the left arrow that ESC shows as
  };
  for (const Expected& e : cells) {
    SCOPED_TRACE("column " + std::to_string(e.col) + ", row " + std::to_string(e.row));
    ScreenCell cell = t.screen().cell(e.col, e.row);
    EXPECT_EQ(cell.cp437, e.cp437);
    EXPECT_EQ(cell.colours.fg, e.colours.fg);
    EXPECT_EQ(cell.colours.bg, e.colours.bg);
  }
  EXPECT_EQ(t.screen().Text(0, 5, 3), "\xB0\xF0\x1B");
  EXPECT_EQ(t.screen().title_changes(), 0);
}

TEST(Harness, SendsKeysAndMouseReportsAsATerminalDoes) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir, {"raw"}));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  EXPECT_FALSE(t.screen().cursor().visible);
  EXPECT_NE(t.screen().mouse_mode(), 0);
  t.Send(std::string(keys::kBackTab) + keys::Click(4, 2));
  ASSERT_TRUE(t.WaitUntil([&] { return Trimmed(t.screen().Row(10)) == "n=21"; })) << t.Dump();
  // ESC [ Z, then ESC [ < 0 ; 5 ; 3 M and the same ending in m.
  EXPECT_EQ(Trimmed(t.screen().Row(11)), "last=1b5b5a1b5b3c303b353b334d1b5b3c303b353b336d");
}

TEST(Harness, WritesMuchInputWhileReadingOutput) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir, {"raw"}));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  t.Send(std::string(300'000, 'x'));
  ASSERT_TRUE(t.WaitUntil([&] { return Trimmed(t.screen().Row(10)) == "n=300000"; })) << t.Dump();
}

TEST(Harness, TellsRestoredModesFromModesLeftChanged) {
  struct Case {
    std::string_view name;
    std::string_view input;
    bool restored;
  };
  for (Case c : {Case{"tidy end", "q", true}, Case{"untidy end", "Q", false}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    PtyTerminal t(Helper(dir, {"raw", "exit=3"}));
    ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
    EXPECT_NE(t.TermiosChanges(), "");  // raw mode while it runs
    t.Send(c.input);
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(3));
    if (c.restored) {
      EXPECT_EQ(t.TermiosChanges(), "");
      EXPECT_EQ(t.ModesLeftChanged(), "");
    } else {
      EXPECT_NE(t.TermiosChanges().find("ECHO off"), std::string::npos) << t.TermiosChanges();
      EXPECT_NE(t.TermiosChanges().find("ICANON off"), std::string::npos);
      std::string modes = t.ModesLeftChanged();
      EXPECT_NE(modes.find("mouse reporting (?1000) left on"), std::string::npos) << modes;
      EXPECT_NE(modes.find("keypad application mode left on"), std::string::npos) << modes;
      EXPECT_NE(modes.find("cursor is hidden"), std::string::npos) << modes;
    }
  }
}

// Once the program has ended, input goes nowhere and no screen changes: a
// send or a wait stops there instead of running to its deadline (a red run
// of a test would otherwise wait for it at every step).
TEST(Harness, StopsSendingAndWaitingAtTheProgramsEnd) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir, {"raw"}));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  t.Send("q");
  t.Send(std::string(300'000, 'x'));  // far more than the terminal's queue holds
  EXPECT_TRUE(t.ended()) << "the send ran to its deadline";
  EXPECT_EQ(t.WaitExit(Duration{0}), ExitStatus::Exited(0));
  EXPECT_FALSE(t.WaitUntil([&] { return t.screen().Row(0).starts_with("never"); }));
}

TEST(Harness, PassesOnTheProgramsDeathBySignal) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(sig));
    ScratchDir dir;
    PtyTerminal t(Helper(dir, {"raw"}));
    ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
    t.Signal(sig);
    EXPECT_EQ(t.WaitExit(), ExitStatus::Signaled(sig));
  }
}

TEST(Harness, RunsTheProgramAsAForegroundJobThatCanBeStopped) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir, {"raw"}));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  t.Signal(SIGTSTP);
  ASSERT_TRUE(t.WaitUntil([&] { return ProcessState(t.pid()) == 'T'; }));
  t.Signal(SIGCONT);
  ASSERT_TRUE(t.WaitUntil([&] { return ProcessState(t.pid()) != 'T'; }));
  t.Send("q");
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0));
}

TEST(Harness, ReadsTheProcessFigures) {
  ScratchDir dir;
  PtyTerminal t(Helper(dir, {"raw"}));
  ASSERT_TRUE(t.WaitUntil([&] { return Ready(t); })) << t.Dump();
  EXPECT_GT(StatusValue(t.pid(), "VmHWM").value_or(0), 0);
  EXPECT_GE(CpuTicks(t.pid()).value_or(-1), 0);
  EXPECT_GT(ContextSwitches(t.pid()), 0);         // it has slept at least once, waiting for input
  EXPECT_EQ(OpenFiles(t.pid()).value_or(-1), 3);  // the terminal, three times
  EXPECT_EQ(ProcessState(t.pid()), 'S');
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The tests' own model of the random pick, pinned to the generator's known figures.
TEST(JokeModel, MatchesTheGeneratorsKnownFigures) {
  std::uint32_t s = 327680;
  for (std::uint32_t expected : {11'837'123u, 8'949'370u, 9'722'709u})
    EXPECT_EQ(s = NextState(s), expected);
  EXPECT_EQ(SeededState(327680, 0.0f), 0u);
  PickModel midnight(1, 0, 0, 0, 0);
  EXPECT_EQ(midnight.NextLine(), 2);
  EXPECT_EQ(midnight.state(), 12'820'163u);
  // The line index: floor(count * s / 2^24) + 2, also for counts of 0 and below.
  struct Case {
    int count;
    int line;
  };
  for (Case c : {Case{1, 2}, Case{0, 2}, Case{40, 2 + 40 * 12'820'163 / (1 << 24)}, Case{-1, 1}}) {
    PickModel model(c.count, 0, 0, 0, 0);
    EXPECT_EQ(model.NextLine(), c.line) << "count " << c.count;
  }
}

}  // namespace
}  // namespace e2e
