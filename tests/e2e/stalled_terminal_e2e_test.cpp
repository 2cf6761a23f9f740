// A terminal that has stopped reading (a hung link, a frozen window): a signal
// that ends the program still ends it at once, and the terminal is put back.
#include <signal.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cstring>

#include "tests/e2e/jestpane_session.h"
#include "tests/support/process_info.h"

namespace e2e {
namespace {

using test_support::SleepingIn;
using test_support::Syscall;

bool WaitingToWriteTheScreen(pid_t pid) {
  std::optional<Syscall> call = SleepingIn(pid);
  return call && call->number == SYS_write && call->first_argument == 1;
}

TEST(StalledTerminal, ASignalEndsTheProgramThoughTheTerminalReadsNothing) {
  std::vector<Joke> jokes = NumberedJokes(40);
  const Joke first = PredictedJokes(jokes, 1)[0];
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    ScratchDir dir;
    dir.Write(kJokeFileName, JokeFile("40", jokes));
    PtyTerminal t(JestpaneOptions(dir));
    ASSERT_TRUE(t.WaitUntil([&] {
      return FormShown(t.screen()) && Text1Line(t.screen()) == Field(first.question);
    })) << t.Dump();
    // Every click draws the screen anew. With nothing read, the terminal's
    // queue fills and the program waits in write(2) to draw more.
    t.SendUnread(std::string(2000, '\r'));
    ASSERT_TRUE(t.WaitUnread([&] { return WaitingToWriteTheScreen(t.pid()); }))
        << "the program never had to wait for the terminal";
    t.Signal(sig);
    EXPECT_TRUE(t.WaitGoneUnread(Duration{1000}))
        << "the program still runs a second after the signal";
    std::optional<ExitStatus> status = t.WaitExit();
    const ExitStatus ends[] = {ExitStatus::Signaled(sig), ExitStatus::Exited(128 + sig)};
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(std::find(std::begin(ends), std::end(ends), *status), std::end(ends)) << *status;
    EXPECT_TRUE(Restored(t));
  }
}

}  // namespace
}  // namespace e2e
