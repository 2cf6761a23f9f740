// The answers to --help and --version, and the refusal of anything else.
#include "app/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "jokes/joke_file.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: jestpane
Show riddle jokes one at a time in a window on the terminal: Answer shows
the answer to the question on show, Another Joke picks the next joke at
random, and Quit ends the program.

The jokes come from the file BLONDES.fil in the current directory, so start
jestpane where that file is; jestpane-jokes writes one from plain text.
It takes no arguments but these:

  --help     show this help and end
  --version  show the version and end

Full documentation: man 6 jestpane
)";

constexpr std::string_view kVersion = "jestpane (Jestpane) " JESTPANE_VERSION "\n";

// Exit statuses of the command line's own.
constexpr int kAnswered = 0, kNotWritten = 1, kRefused = 2;

// A single write() may take only part of the bytes, so the loop drops what was taken and tries
// again with the rest. On failure errno is still the one write() set, which Answer puts into its
// message.
bool WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of zero counts as failure too; otherwise the loop could go round forever without
    // progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The line is built whole before it is written, and the result is dropped: with standard error
// failing, there is nowhere left to report to.
void Say(std::string_view text) {
  std::string line = "jestpane: ";
  line += text;
  line += '\n';
  WriteWhole(STDERR_FILENO, line);
}

int Answer(std::string_view text, std::string_view what) {
  if (WriteWhole(STDOUT_FILENO, text)) return kAnswered;
  Say("cannot write the " + std::string(what) + ": " + std::strerror(errno));
  return kNotWritten;
}

// An argument as the refusal quotes it: on one line, and not too long.
std::string Shown(std::string_view arg) {
  constexpr std::size_t kMost = 40;
  std::string shown;
  // Control characters such as a line feed or ESC become '?'. The cast matters where char is
  // signed: the bytes of UTF-8 letters would be negative there, and would be replaced as well.
  for (char c : arg.substr(0, kMost)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (arg.size() > kMost) shown += "...";
  return "'" + shown + "'";
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return std::nullopt;
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      // Only noted here, because a later argument may still be refused: "--help x" prints no help
      // and returns 2, while "--version --help" prints the help.
      help = true;
    } else if (arg != "--version") {
      Say(Shown(arg) + ": jestpane takes no arguments; it reads its jokes from " +
          std::string(kJokeFileName) + " in the current directory");
      return kRefused;
    }
  }
  return help ? Answer(kHelp, "help") : Answer(kVersion, "version");
}
