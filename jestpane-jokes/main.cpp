// jestpane-jokes: writes, checks and lists the joke files of the jestpane viewer.
#include <string_view>
#include <vector>

#include "jestpane-jokes/command_line.h"
#include "jestpane-jokes/commands.h"
#include "jestpane-jokes/replace_file.h"

namespace {

// Turns the arguments into one command and its exit status. A parse error ends the run with a
// message and a hint on descriptor 2; otherwise the switch either writes a fixed text or hands the
// file names to the command's function, whose result becomes the exit status. The help text spells
// out those statuses, so the two must change together.
constexpr std::string_view kHelp = R"(Usage: jestpane-jokes make [-o FILE] [TEXT]
  or:  jestpane-jokes check [FILE]
  or:  jestpane-jokes list [FILE]
Write, check and list the joke files of jestpane.

  make    read UTF-8 text, one joke a line as the question, a TAB and the
          answer (blank lines and lines that begin with # are skipped), from
          TEXT or standard input, and write a joke file in code page 437 with
          CR LF line ends to standard output, or to FILE
  check   say what jestpane will do with FILE: which jokes end it, with the
          report it writes, and what it shows other than written
  list    print the jokes of FILE as the text that make reads

FILE is BLONDES.fil in the current directory when none is named, found as
jestpane finds it.

  -o, --output=FILE  (make) write the joke file to FILE, replacing it only
                     once the whole file is written
  -h, --help         show this help and end
  -V, --version      show the version and end

Exit status: 0 when all is well; 1 when make cannot carry the text over or
write it, when check or list find a joke that cannot be shown, or when the
output cannot be written; 2 for a usage error or a file that cannot be read.
Full documentation: man jestpane-jokes
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace jestpane_jokes;
  // Skips the program's name; with argc 0 both ends are argv and the list is empty.
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine line = ParseCommandLine(args);
  // Comes before the switch, so a usage error runs no command, whatever `line.command` holds.
  if (!line.error.empty()) {
    Say(line.error);
    WriteOut(2, "Try 'jestpane-jokes --help' for more information.\n");
    return kTrouble;
  }
  switch (line.command) {
    case Command::Help:
      return WriteOrSay(kHelp, "help") ? kDone : kFaults;
    case Command::Version:
      // The version is joined to its neighbours as adjacent literals, so JESTPANE_VERSION must be
      // a string literal.
      return WriteOrSay("jestpane-jokes (Jestpane) " JESTPANE_VERSION "\n", "version") ? kDone
                                                                                       : kFaults;
    case Command::Make:
      return RunMake(line.file, line.output);
    case Command::Check:
      return RunCheck(line.file);
    case Command::List:
      return RunList(line.file);
  }
  // Each case above returns, so only a value outside them gets here.
  return kTrouble;
}
