// The command line: commands, options anywhere, and the usage errors.
#include "jestpane-jokes/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jestpane_jokes::Command;
using jestpane_jokes::CommandLine;
using jestpane_jokes::ParseCommandLine;

// Takes the vector by value so that each case can pass a braced list of literals; the views stay
// valid because they point at string literals.
CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, ReadsCommandsFilesAndOptions) {
  struct Case {
    std::vector<std::string_view> args;
    Command command;
    std::optional<std::string> file, output;
  };
  // Four spellings of the output option give the same B.fil: a separate -o, --output=, an attached
  // -oB.fil and a separate --output. Behind "--" the word -odd.fil is a file name, though it
  // begins like -o with dd.fil attached. Help and version win over what else is wrong, so "bogus
  // --version" gives Version and no error.
  const Case cases[] = {
      {{"check"}, Command::Check, std::nullopt, std::nullopt},
      {{"list", "x.fil"}, Command::List, "x.fil", std::nullopt},
      {{"make", "-o", "B.fil", "in.txt"}, Command::Make, "in.txt", "B.fil"},
      {{"make", "in.txt", "--output=B.fil"}, Command::Make, "in.txt", "B.fil"},
      {{"make", "-oB.fil", "-"}, Command::Make, "-", "B.fil"},
      {{"make", "--output", "B.fil"}, Command::Make, std::nullopt, "B.fil"},
      {{"check", "--", "-odd.fil"}, Command::Check, "-odd.fil", std::nullopt},
      {{"make", "--help"}, Command::Help, std::nullopt, std::nullopt},
      {{"-V"}, Command::Version, std::nullopt, std::nullopt},
      {{"bogus", "--version"}, Command::Version, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    CommandLine line = Parse(c.args);
    // An empty error is how a good parse reads. Every row here has at least one argument, which
    // front() needs.
    EXPECT_EQ(line.error, "") << c.args.front();
    EXPECT_EQ(line.command, c.command) << c.args.front();
    EXPECT_EQ(line.file, c.file) << c.args.front();
    EXPECT_EQ(line.output, c.output) << c.args.front();
  }
}

TEST(CommandLineTest, NamesEachUsageError) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view error;
  };
  // The message names '-o' even when the user wrote --output=. The first row has no arguments at
  // all, so the loop below must not call front() for its failure text.
  const Case cases[] = {
      {{}, "no command given (make, check or list)"},
      {{"show"}, "unknown command 'show'"},
      {{"check", "-x"}, "unknown option '-x'"},
      {{"make", "-o"}, "option '-o' needs a file name"},
      {{"make", "--output="}, "option '-o' needs a file name"},
      {{"check", "-o", "x"}, "option '-o' goes with make only"},
      {{"make", "-o", "a", "-o", "b"}, "only one output file"},
      {{"list", "a", "b"}, "one file at most, not 'a' and 'b'"},
      {{"check", "-"}, "check and list read a joke file by its name, not standard input"},
      {{"list", ""}, "an empty file name"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
}

}  // namespace
