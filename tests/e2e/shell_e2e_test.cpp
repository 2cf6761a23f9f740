// Jestpane as a shell runs it: a job stopped and brought back at another
// size, and what the next program reads from the terminal after its end.
#include <signal.h>

#include <functional>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"
#include "tests/support/process_info.h"

namespace e2e {
namespace {

using test_support::Children;
using test_support::ProcessState;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The first screen cut to the screen's rows (24 or 25).
std::string FirstScreen(const FormView& view, int rows) {
  std::vector<std::u32string> glyphs = FormGlyphs(view);
  glyphs.resize(static_cast<std::size_t>(rows));
  return Normalized(glyphs);
}

bool NoticeShown(const VirtualScreen& s, int cols, int rows) {
  std::string all;
  for (int row = 0; row < s.rows(); ++row) all += s.Row(row) + " ";
  return all.find("Terminal too small: " + std::to_string(cols) + " x " + std::to_string(rows) +
                  ".") != std::string::npos;
}

// In an interactive shell: the job is stopped (by Ctrl+Z, or from outside),
// the terminal changes its size while the shell has it, and `fg` brings the
// job back, which draws at the new size at once.
TEST(Shell, AJobBroughtBackAfterAResizeDrawsAtTheNewSize) {
  ScratchDir dir;
  std::vector<Joke> jokes = NumberedJokes(40);
  dir.Write(kJokeFileName, JokeFile("40", jokes));
  LaunchOptions options = JestpaneOptions(dir);
  options.extra_env = {"JESTPANE=" + options.program, "PS1=$ "};
  options.program = "bash";
  options.args = {"--norc", "--noprofile", "-i"};
  PtyTerminal t(options);
  ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Row(0).starts_with("$"); })) << t.Dump();
  t.Send("\"$JESTPANE\"\r");
  const FormView view{PredictedJokes(jokes, 1)[0].question, std::string(kStartPrompt)};
  ASSERT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == FirstScreen(view, 25); }))
      << t.Dump();
  const pid_t job = t.ForegroundGroup();
  ASSERT_NE(job, t.pid());

  struct Case {
    std::string_view how;
    std::function<void()> stop;
    int cols, rows;
  };
  const Case cases[] = {
      {"Ctrl+Z", [&] { t.Send("\x1a"); }, 80, 24},
      {"SIGSTOP from outside", [&] { kill(-job, SIGSTOP); }, 60, 20},
      {"SIGTSTP from outside", [&] { kill(-job, SIGTSTP); }, 80, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + ", then " + std::to_string(c.cols) + " x " +
                 std::to_string(c.rows));
    c.stop();
    ASSERT_TRUE(t.WaitUntil([&] { return ProcessState(job) == 'T' && t.ForegroundGroup() != job; }))
        << t.Dump();
    t.Resize(c.cols, c.rows);
    t.Send("fg\r");
    ASSERT_TRUE(t.WaitUntil([&] {
      return c.cols < 80 ? NoticeShown(t.screen(), c.cols, c.rows)
                         : GlyphPicture(t.screen()) == FirstScreen(view, c.rows);
    })) << t.Dump();
  }
  t.Send(keys::kCtrlF4);
  ASSERT_TRUE(t.WaitUntil([&] { return t.ForegroundGroup() != job; })) << t.Dump();
  t.Send("exit\r");
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
}

// Input the program has not read when it ends is dropped on every way out,
// never left to the shell: Jestpane runs under a shell that starts a program
// after it, and that program reads nothing but the key sent for it. The
// input comes while Jestpane is stopped, so that it is all there, unread,
// when it goes on: what ends it, then 8 KiB typed ahead (more than one
// read takes).
TEST(Shell, TheNextProgramReadsNothingThatJestpaneLeft) {
  std::vector<Joke> jokes = NumberedJokes(40);
  const std::string typed_ahead(8 * 1024, '.');
  struct Case {
    std::string_view name;
    bool joke_file;
    std::function<std::string(PtyTerminal&, const ScratchDir&)> input;  // what ends it, if a key
    int signal;  // or a signal from outside, sent with the input
    int status;  // as the shell tells it
  };
  auto send = [](std::string keys) {
    return [keys](PtyTerminal&, const ScratchDir&) { return keys; };
  };
  const Case cases[] = {
      {"a click on the window menu's Close, its release right behind", true,
       [](PtyTerminal& t, const ScratchDir&) {
         t.Send(keys::kAltSpace);
         EXPECT_TRUE(t.WaitUntil([&] { return RowWith(t.screen(), "Close") >= 0; })) << t.Dump();
         int row = RowWith(t.screen(), "Close");
         int col = static_cast<int>(t.screen().Row(row).find("Close"));
         return keys::Click(col, row);
       },
       0, 0},
      {"Ctrl+C", true, send(std::string(keys::kCtrlC)), 0, 128 + SIGINT},
      {"a failure report", true,
       [](PtyTerminal&, const ScratchDir& d) {
         d.Remove(kJokeFileName);
         return std::string("\r\r");
       },
       0, 255},
      {"the missing-file box's OK", false, send("\r"), 0, 0},
      {"SIGTERM", true, send(""), SIGTERM, 128 + SIGTERM},
      {"SIGHUP", true, send(""), SIGHUP, 128 + SIGHUP},
      {"SIGINT from outside", true, send(""), SIGINT, 128 + SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.joke_file) dir.Write(kJokeFileName, JokeFile("40", jokes));
    LaunchOptions options = JestpaneOptions(dir);
    options.extra_env = {"JESTPANE=" + options.program, "READER=" E2E_HELPER_BINARY};
    options.program = "/bin/sh";
    options.args = {"-c", "\"$JESTPANE\"; s=$?; \"$READER\" keep; exit $s"};
    PtyTerminal t(options);
    ASSERT_TRUE(t.WaitUntil([&] {
      return c.joke_file ? FormShown(t.screen()) : RowWith(t.screen(), "OK") >= 0;
    })) << t.Dump();
    std::string input = c.input(t, dir);
    std::vector<pid_t> children = Children(t.pid());
    ASSERT_EQ(children.size(), 1u);
    const pid_t jestpane = children[0];
    kill(jestpane, SIGSTOP);
    ASSERT_TRUE(t.WaitUntil([&] { return ProcessState(jestpane) == 'T'; }));
    t.Send(input + typed_ahead);
    if (c.signal != 0) kill(jestpane, c.signal);
    kill(jestpane, SIGCONT);
    ASSERT_TRUE(t.WaitUntil([&] { return t.screen().Row(12).starts_with("ready"); })) << t.Dump();
    t.Send("q");
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(c.status)) << t.Dump();
    EXPECT_EQ(Trimmed(t.screen().Row(10)), "n=1")
        << "the next program read more than its key, ending in " << Trimmed(t.screen().Row(11));
  }
}

}  // namespace
}  // namespace e2e
