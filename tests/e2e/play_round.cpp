// Plays one round with a built or installed viewer, in a pseudo-terminal read
// back through the in-memory terminal: the first screen, Enter for the answer,
// Tab three times to Quit and Enter; exit status 0 and the terminal put back.
//
//   e2e_play_round PROGRAM JOKE_DIR
//
// For the checks of an installed copy and of the Debian package, which have no
// build of their own to test. Exit status 0 when the round went as it should.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "tests/support/pty_terminal.h"

namespace {

bool Shows(const test_support::VirtualScreen& screen, std::string_view text) {
  for (int row = 0; row < screen.rows(); ++row)
    if (screen.Row(row).find(text) != std::string::npos) return true;
  return false;
}

int Fail(const test_support::PtyTerminal& terminal, std::string_view what) {
  std::cerr << "play-round: " << what << "\n" << terminal.Dump() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: e2e_play_round PROGRAM JOKE_DIR\n";
    return 2;
  }
  test_support::LaunchOptions options;
  // The program starts in the joke folder: a relative path would miss it.
  options.program = std::filesystem::absolute(argv[1]);
  options.directory = argv[2];
  options.extra_env = {"LC_ALL=C.UTF-8"};
  test_support::PtyTerminal terminal(options);
  const auto& screen = terminal.screen();
  if (!terminal.WaitUntil(
          [&] { return Shows(screen, "Gigglewhistleborne") && Shows(screen, "Quit"); }))
    return Fail(terminal, "no first screen");
  terminal.Send("\r");
  if (!terminal.WaitUntil([&] { return Shows(screen, "Another Joke"); }))
    return Fail(terminal, "Enter did not show the answer");
  terminal.Send("\t\t\t\r");
  auto status = terminal.WaitExit();
  if (status != test_support::ExitStatus::Exited(0))
    return Fail(terminal, "Quit did not end it with status 0");
  if (auto modes = terminal.TermiosChanges(); !modes.empty())
    return Fail(terminal, "terminal modes left changed: " + modes);
  if (auto left = terminal.ModesLeftChanged(); !left.empty())
    return Fail(terminal, "terminal state left changed: " + left);
  std::cout << "play-round: one round with " << argv[1] << " passed\n";
  return 0;
}
