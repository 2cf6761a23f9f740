// Parsing the command line, GNU style.
#include "jestpane-jokes/command_line.h"

#include <vector>

namespace jestpane_jokes {
namespace {

// Names must match exactly, without abbreviations or other letter case. Help and Version are
// reached through options only.
std::optional<Command> CommandNamed(std::string_view name) {
  if (name == "make") return Command::Make;
  if (name == "check") return Command::Check;
  if (name == "list") return Command::List;
  return std::nullopt;
}

}  // namespace

// Sorts the arguments into options and operands first and judges the operands afterwards, which
// lets options stand anywhere. `command` may already be set when `error` is, so a caller must look
// at `error` first.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  std::vector<std::string_view> operands;
  bool help = false, version = false, options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is an operand, and so is everything behind "--", even when it begins with a dash.
    if (options_done || arg == "-" || !arg.starts_with('-')) {
      operands.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "-V" || arg == "--version") {
      version = true;
    } else if (arg == "--output" || arg.starts_with("--output=") ||
               (arg.starts_with("-o") && !arg.starts_with("--"))) {
      // The file comes next ("-o FILE", "--output FILE") or is joined on
      // ("-oFILE", "--output=FILE").
      const bool next = arg == "-o" || arg == "--output";
      if (next && i + 1 == args.size()) {
        line.error = "option '" + std::string(arg) + "' needs a file name";
        return line;
      }
      // Parsing goes on after this error, unlike the others in the loop, so a help or version
      // option further on can still override it.
      if (line.output) line.error = "only one output file";
      // The separate form takes the next argument as it stands, even one that begins with a dash,
      // and steps over it. The joined forms drop 9 characters for "--output=" or 2 for "-o":
      // "-oFILE" gives "FILE".
      line.output = std::string(next ? args[++i] : arg.substr(arg.starts_with("--") ? 9 : 2));
    } else {
      line.error = "unknown option '" + std::string(arg) + "'";
      return line;
    }
  }
  // Help wins over version, and both win over missing or wrong operands, which have not been
  // looked at yet.
  if (help || version) {
    line.command = help ? Command::Help : Command::Version;
    line.error.clear();
    return line;
  }
  if (!line.error.empty()) return line;
  if (operands.empty()) {
    line.error = "no command given (make, check or list)";
    return line;
  }
  std::optional<Command> command = CommandNamed(operands.front());
  if (!command) {
    line.error = "unknown command '" + std::string(operands.front()) + "'";
    return line;
  }
  line.command = *command;
  if (operands.size() > 2) {
    line.error = "one file at most, not '" + std::string(operands[1]) + "' and '" +
                 std::string(operands[2]) + "'";
    return line;
  }
  // The first operand was the command, so the second is the file.
  if (operands.size() == 2) line.file = std::string(operands[1]);
  if (line.output && line.command != Command::Make) {
    line.error = "option '-o' goes with make only";
  } else if (line.output && line.output->empty()) {
    line.error = "option '-o' needs a file name";
  } else if (line.file == "-" && line.command != Command::Make) {
    line.error = "check and list read a joke file by its name, not standard input";
  } else if (line.file && line.file->empty()) {
    line.error = "an empty file name";
  }
  return line;
}

}  // namespace jestpane_jokes
