// The command as a user runs it: exit statuses, what goes to which stream,
// and a joke file written whole or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "joke_lines.h"
#include "tests/jestpane-jokes/support/run_tool.h"
#include "tests/support/scratch_dir_fixture.h"
#include "tests/support/source_dir.h"

namespace {

using test_support::JokeFileLine;
using test_support::ReadBytes;

namespace fs = std::filesystem;

class CommandTest : public test_support::ScratchDirTest {
 protected:
  // Runs the tool in the scratch folder, so relative names in args mean files there. Without an
  // input argument the tool is given empty input.
  ToolRun Run(const std::vector<std::string>& args, std::string_view input = {}) {
    return RunTool(args, dir_, input);
  }
  // The names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list. The order is by bytes: BLONDES.fil comes before jokes.txt because
    // capitals sort first.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CommandTest, HelpAndVersionGoToStandardOutput) {
  ToolRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: jestpane-jokes make [-o FILE] [TEXT]\n")) << help.out;
  EXPECT_EQ(help.err, "");
  ToolRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "jestpane-jokes (Jestpane) 1.0\n");
}

TEST_F(CommandTest, AUsageErrorIsOneMessageAndStatusTwo) {
  // The first element names its type in full; the braced lists behind it take that type from it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"show"}, {"check", "-q"}, {"list", "a", "b"}}) {
    ToolRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Only the start and the end of the message are fixed here; the wording between them is
    // compared in the command line's own tests.
    EXPECT_TRUE(run.err.starts_with("jestpane-jokes: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'jestpane-jokes --help' for more information.\n"))
        << run.err;
  }
}

TEST_F(CommandTest, MakeWritesTheFileToStandardOutputOrReplacesOne) {
  // One joke gives the count line "1" with CR LF, then one joke line. The same text and the same
  // expected bytes serve the pipe, the replaced file and the symbolic link.
  const std::string text = "Why?\tBecause.\n", file = "1\r\n" + JokeFileLine("Why?", "Because.");
  ToolRun piped = Run({"make"}, text);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, file);
  EXPECT_EQ(piped.err, "");

  WriteFile("jokes.txt", text);
  WriteFile("BLONDES.fil", "old");
  ::chmod("BLONDES.fil", 0640);
  ToolRun made = Run({"make", "-o", "BLONDES.fil", "jokes.txt"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out + made.err, "");
  EXPECT_EQ(ReadBytes(dir_ / "BLONDES.fil"), file);
  // Mode 0640 is read and write for the owner and read for the group: the new contents must keep
  // the permissions of the file they replace.
  EXPECT_EQ(fs::status(dir_ / "BLONDES.fil").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BLONDES.fil", "jokes.txt"}));

  // Through a symbolic link: the file it names is replaced, the link stays.
  fs::create_directory(dir_ / "real");
  WriteFile("real/jokes.fil", "old");
  fs::create_symlink("real/jokes.fil", dir_ / "link.fil");
  EXPECT_EQ(Run({"make", "--output=link.fil", "jokes.txt"}).status, 0);
  // Putting a new file in place under the link's own name would turn the link into a plain file
  // and leave real/jokes.fil old. This check and the next one catch the two halves of that.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.fil"));
  EXPECT_EQ(ReadBytes(dir_ / "real/jokes.fil"), file);
}

TEST_F(CommandTest, MakeWritesNothingWhenSomethingIsWrong) {
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"a fault in the text",
       {"make", "-o", "BLONDES.fil", "-"},
       "Q\tA\nWhy?\tIt\u2019s\n",
       1,
       "jestpane-jokes: (standard input):2:8: \"\u2019\" (U+2019) is not in code page 437; write "
       "' instead\njestpane-jokes: nothing written\n"},
      {"no jokes",
       {"make", "-o", "BLONDES.fil"},
       "# only a comment\n",
       1,
       "jestpane-jokes: (standard input): no jokes in it (a joke is a line of question, TAB, "
       "answer); a joke file of none would end the viewer at start-up; nothing written\n"},
      {"a folder that is not there",
       {"make", "-o", "no/such/BLONDES.fil"},
       "Q\tA\n",
       1,
       "jestpane-jokes: cannot write no/such/BLONDES.fil: cannot make a file in no/such/: No "
       "such file or directory; nothing written\n"},
      {"no such input",
       {"make", "-o", "BLONDES.fil", "none.txt"},
       "",
       2,
       "jestpane-jokes: none.txt: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh for each case, so that damage done by one case cannot hide or cause a failure
    // in the next.
    WriteFile("BLONDES.fil", "as it was");
    ToolRun run = Run(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadBytes(dir_ / "BLONDES.fil"), "as it was");
    // A temporary file left behind would show up here, and so would a folder "no" made on the way
    // to no/such/BLONDES.fil.
    EXPECT_EQ(Names(), std::vector<std::string>{"BLONDES.fil"});
  }
}

// Input without a line end, endless: the first line longer than any joke
// stops the reading at once, with the message for long lines.
TEST_F(CommandTest, MakeStopsAtTheFirstOverlongLineOfAnEndlessInput) {
  WriteFile("BLONDES.fil", "as it was");
  ToolStreams streams;
  // /dev/zero gives NUL bytes without end and never a line feed. A reader that waited for the end
  // of the line or of the input would not come back, so the limit of 65536 bytes has to act while
  // the line is still being read.
  streams.input_file = "/dev/zero";
  ToolRun run = RunTool({"make", "-o", "BLONDES.fil"}, dir_, streams);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "jestpane-jokes: (standard input):1: the line is longer than 65536 bytes, far more "
            "than a joke holds\n"
            "jestpane-jokes: (standard input): stopped reading at line 1\n"
            "jestpane-jokes: nothing written\n");
  EXPECT_EQ(ReadBytes(dir_ / "BLONDES.fil"), "as it was");
}

// A signal that ends make -o while it writes its temporary file takes that
// file away too, and the program still ends by the signal.
TEST_F(CommandTest, MakeEndedByASignalLeavesNoTemporaryFile) {
  WriteFile("jokes.txt", "Why?\tBecause.\n");
  // getenv returns null for a variable that is not set, and a std::string must not be built from
  // null; the environment below puts an empty string in its place.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // LD_PRELOAD splits at blanks and colons, which the build's folder may
  // hold: the library goes by an open descriptor instead, which the command
  // inherits.
  const int library = ::open(SIGNAL_AT_FSYNC_LIBRARY, O_RDONLY);
  ASSERT_GE(library, 0) << SIGNAL_AT_FSYNC_LIBRARY;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    WriteFile("BLONDES.fil", "as it was");
    ToolStreams streams;
    // /proc/self names whichever process looks it up, so the path works only if the command holds
    // the library under the same descriptor number. The open above does not ask for close-on-exec,
    // so the descriptor outlives the exec. Options already in ASAN_OPTIONS are kept in front of
    // the added one.
    streams.env = {"LD_PRELOAD=/proc/self/fd/" + std::to_string(library),
                   "JESTPANE_TEST_FSYNC_SIGNAL=" + std::to_string(signal),
                   // The preloaded library comes before a sanitizer's runtime.
                   "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
    ToolRun run = RunTool({"make", "-o", "BLONDES.fil", "jokes.txt"}, dir_, streams);
    // The process must be seen to die of the signal itself. A handler that tidied up and then left
    // with an ordinary exit status would fail here.
    EXPECT_EQ(run.signal, signal) << run.status << run.err;
    EXPECT_EQ(ReadBytes(dir_ / "BLONDES.fil"), "as it was");
    EXPECT_EQ(Names(), (std::vector<std::string>{"BLONDES.fil", "jokes.txt"}));
  }
  ::close(library);
}

// Output that cannot be written is said alike by every command, status 1.
TEST_F(CommandTest, EveryCommandSaysAFailedWrite) {
  WriteFile("good.fil", "1\r\n" + JokeFileLine("Q", "A"));
  struct Case {
    std::vector<std::string> args;
    std::string what;
  };
  // Each command names its own output in the message. Only make reads the joke text given as input
  // below; check and list read good.fil, and the last two need no file.
  const Case cases[] = {
      {{"make", "-"}, "the joke file"},   {{"check", "good.fil"}, "the report"},
      {{"list", "good.fil"}, "the list"}, {{"--help"}, "the help"},
      {{"--version"}, "the version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ToolStreams streams;
    streams.input = "Q\tA\n";
    // /dev/full can be opened like any file, but each write to it fails for lack of space. With
    // buffered output such a failure may come to light only at the final flush, so a command must
    // look at the result of that too before it ends with status 0.
    streams.out_file = "/dev/full";
    ToolRun run = RunTool(c.args, dir_, streams);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "jestpane-jokes: cannot write " + c.what + ": No space left on device\n");
  }
}

TEST_F(CommandTest, CheckAndListEndWithTheStatusOfWhatTheyFound) {
  WriteFile("good.fil", "1\r\n" + JokeFileLine("Q", "A"));
  // The second line has five characters, where a joke line needs at least 72, so the file can be
  // read but holds a fault.
  WriteFile("short.fil", "1\r\nshort\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    bool out, err;  // whether anything goes to each stream
  };
  // Status 0 means nothing wrong was found, 1 that the file was read and has faults, 2 that there
  // was nothing to read. The report of check is its normal output, so faults go to standard
  // output; list still prints what it can of short.fil there and puts its complaint on standard
  // error.
  const Case cases[] = {
      {{"check", "good.fil"}, 0, true, false},
      {{"check", "short.fil"}, 1, true, false},
      {{"check"}, 2, false, true},
      {{"list", "good.fil"}, 0, true, false},
      {{"list", "short.fil"}, 1, true, true},
      {{"list", "none.fil"}, 2, false, true},
  };
  for (const Case& c : cases) {
    ToolRun run = Run(c.args);
    // The bare "check" case has no second argument, so the size is tested before args[1] is read.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_EQ(!run.out.empty(), c.out) << run.out;
    EXPECT_EQ(!run.err.empty(), c.err) << run.err;
  }
  // With no file argument check turns to BLONDES.fil in the current folder, which this test never
  // writes.
  EXPECT_EQ(Run({"check"}).err,
            "jestpane-jokes: BLONDES.fil: no such file; the viewer shows the message "
            "\"BLONDES.fil not found. Must be in this directory\" and ends\n");
}

TEST_F(CommandTest, ListThenMakeGivesBackTheShippedFile) {
  const fs::path shipped = test_support::SourceDir() / "BLONDES.fil";
  fs::copy_file(shipped, dir_ / "BLONDES.fil");
  ToolRun listed = Run({"list"});
  // Asserted, not just expected: the listing is the input of make below, and a failed one would
  // only add a second, misleading failure.
  ASSERT_EQ(listed.status, 0) << listed.err;
  // Without arguments make reads the text from its input and writes the joke file to standard
  // output, so the copied BLONDES.fil is not touched and the comparison is with the shipped file
  // itself.
  ToolRun made = Run({"make"}, listed.out);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, ReadBytes(shipped));
}

}  // namespace
