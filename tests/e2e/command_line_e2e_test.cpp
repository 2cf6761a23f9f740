// The command line: --help and --version answer on standard output and end,
// anything else is refused in one line on standard error, and none of them
// touches the terminal.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/jestpane_session.h"
#include "tests/support/source_dir.h"

namespace e2e {
namespace {

struct ViewerRun {
  int status = -1;  // the exit status; -1 when it did not exit
  std::string out, err;
};

// Runs the viewer with `args` in `dir`, without a terminal: standard input
// from /dev/null, standard output and error into files (or `out` for the
// first).
ViewerRun RunWithoutTerminal(const ScratchDir& dir, const std::vector<std::string>& args,
                             const std::string& out = {}) {
  const std::string program = JestpaneOptions(dir).program;
  const std::string out_path = out.empty() ? (dir / "out").string() : out,
                    err_path = (dir / "err").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  char* env[] = {nullptr};
  ViewerRun run;
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), env) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&files);
  if (out.empty()) run.out = test_support::ReadBytes(out_path);
  run.err = test_support::ReadBytes(err_path);
  return run;
}

constexpr std::string_view kRefusal =
    ": jestpane takes no arguments; it reads its jokes from BLONDES.fil in the current "
    "directory\n";

TEST(ViewerCommandLine, HelpAndVersionAnswerOnStandardOutputAndOthersAreRefused) {
  ScratchDir dir;
  dir.Write(kJokeFileName, "1\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_start;  // what standard output begins with
    std::string err;
  };
  const std::string refused = "jestpane: ";
  const Case cases[] = {
      {{"--help"}, 0, "Usage: jestpane\n", ""},
      {{"--version"}, 0, "jestpane (Jestpane) 1.0\n", ""},
      {{"--version", "--help"}, 0, "Usage: jestpane\n", ""},
      {{"BLONDES.fil"}, 2, "", refused + "'BLONDES.fil'" + std::string(kRefusal)},
      {{"-h"}, 2, "", refused + "'-h'" + std::string(kRefusal)},
      {{"--help", "jokes.fil"}, 2, "", refused + "'jokes.fil'" + std::string(kRefusal)},
      {{""}, 2, "", refused + "''" + std::string(kRefusal)},
      // Still one line, however the argument looks.
      {{"two\nlines"}, 2, "", refused + "'two?lines'" + std::string(kRefusal)},
      {{std::string(50, 'x')},
       2,
       "",
       refused + "'" + std::string(40, 'x') + "...'" + std::string(kRefusal)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ViewerRun run = RunWithoutTerminal(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(run.out.starts_with(c.out_start)) << run.out;
    EXPECT_EQ(run.out.empty(), c.out_start.empty()) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
  // The help says where the jokes come from and where the manual is.
  std::string help = RunWithoutTerminal(dir, {"--help"}).out;
  EXPECT_NE(help.find("BLONDES.fil in the current directory"), std::string::npos) << help;
  EXPECT_NE(help.find("man 6 jestpane"), std::string::npos) << help;
}

// The README shows the refusal, command and all, in the code block under
// its marker line: it must be the line the program writes.
TEST(ViewerCommandLine, TheReadmeShowsTheRefusalAsTheProgramWritesIt) {
  const std::string readme = test_support::ReadBytes(test_support::SourceDir() / "README.md");
  const std::string marker = "<!-- the refusal -->\n```text\n$ jestpane ";
  std::size_t at = readme.find(marker);
  ASSERT_NE(at, std::string::npos) << "README.md shows no refusal";
  at += marker.size();
  const std::size_t line_end = readme.find('\n', at);
  const std::string arg = readme.substr(at, line_end - at);
  const std::size_t shown_end = readme.find('\n', line_end + 1);
  const std::string shown = readme.substr(line_end + 1, shown_end - line_end);
  ScratchDir dir;
  ViewerRun run = RunWithoutTerminal(dir, {arg});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, shown);
}

TEST(ViewerCommandLine, AFailedWriteIsSaidAndEndsWithStatusOne) {
  ScratchDir dir;
  ViewerRun run = RunWithoutTerminal(dir, {"--help"}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "jestpane: cannot write the help: No space left on device\n");
}

TEST(ViewerCommandLine, NeitherAnswerNorRefusalTouchesTheTerminal) {
  ScratchDir dir;
  dir.Write(kJokeFileName, "1\r\n");
  struct Case {
    std::string arg;
    int status;
    std::string first_row;
  };
  for (const Case& c :
       {Case{"--help", 0, "Usage: jestpane"}, Case{"--version", 0, "jestpane (Jestpane) 1.0"},
        Case{"jokes.fil", 2, "jestpane: 'jokes.fil': jestpane takes no "}}) {
    SCOPED_TRACE(c.arg);
    LaunchOptions options = JestpaneOptions(dir);
    options.args = {c.arg};
    PtyTerminal t(options);
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(c.status)) << t.Dump();
    EXPECT_TRUE(t.screen().Row(0).starts_with(c.first_row)) << t.Dump();
    // Plain text and nothing else: no mode switched, nothing drawn.
    EXPECT_EQ(t.screen().log().find('\033'), std::string::npos) << t.Dump();
    EXPECT_TRUE(Restored(t));
  }
}

}  // namespace
}  // namespace e2e
