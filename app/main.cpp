// Jestpane: a riddle-joke viewer for the terminal.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/start_program.h"
#include "forms/runtime.h"
#include "forms/terminal/terminal.h"

int main(int argc, char** argv) {
  if (std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  std::string why_not;
  auto terminal = forms::terminal::OpenTerminal(why_not);
  if (!terminal) {
    std::fprintf(stderr, "jestpane: %s\n", why_not.c_str());
    return 1;
  }
  int status;
  {
    forms::Runtime runtime(*terminal);
    status = StartProgram(runtime);
  }
  terminal.reset();
  if (status == forms::kInterruptStatus) {
    // Ctrl+C at the keyboard: the screen is cleared; end as an interrupt does.
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
  return status;
}
