// The display on a pseudo-terminal across changes of size and stops, and
// the signal dispositions it gives back when it leaves.
#include "pty_display.h"

namespace {

using namespace pty_display;

// A new size redraws everything at once, at the size the terminal says. A
// change of the screen's rows (25 or 24) comes to the runtime as an event
// first, and a terminal too small for the screen shows a notice instead.
TEST_F(Pty, ResizeRedrawsEverything) {
  auto display = Open(true);
  EXPECT_EQ(display->ScreenRows(), 25);
  display->Present(Grid{}, Cursor{});
  ReadUntil("\033[25H");
  auto resize = [this](int cols, int rows) {
    SetSize(cols, rows);
    raise(SIGWINCH);
  };
  auto key = [](unsigned char ch) { return forms::Event{forms::KeyEvent{forms::Key::Char, ch}}; };

  resize(100, 30);
  Type("a");
  EXPECT_EQ(display->NextEvent(), key('a'));
  // Cleared to the terminal's default, the screen's blanks erased row by
  // row in their colours, the last row's erase leaving the cursor parked.
  EXPECT_NE(ReadUntil("\r\n\033[80X").find("\033[H\033[2J"), std::string::npos);

  resize(80, 24);
  Type("b");
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->ScreenRows(), 24);
  EXPECT_TRUE(NothingWritten()) << "the old screen is drawn again";
  EXPECT_EQ(display->NextEvent(), key('b'));
  display->Present(Grid(24), Cursor{forms::Point{0, 21}, false});
  std::string again = ReadUntil("\033[22H");
  EXPECT_NE(again.find("\033[H\033[2J"), std::string::npos);
  EXPECT_EQ(again.find("\033[25;"), std::string::npos);  // nothing below the last row

  resize(60, 20);
  Type("c");
  EXPECT_EQ(display->NextEvent(), key('c'));  // still 24 rows
  std::string notice = ReadUntil("80 x 24.");
  EXPECT_NE(notice.find("60 x 20."), std::string::npos) << notice;
  display->Present(Grid(24), Cursor{});
  EXPECT_TRUE(NothingWritten()) << "a frame went to a terminal too small for it";

  resize(80, 25);
  Type("d");
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->ScreenRows(), 25);
  display->Present(Grid{}, Cursor{});
  EXPECT_NE(ReadUntil("\033[25H").find("\033[H\033[2J"), std::string::npos);
  display->Finish(Ending::Cleared, {});
  EXPECT_TRUE(SameModes(Modes(), original_));
}

// A stopped program does not hear of a resize: the shell, in the foreground
// meanwhile, gets the signal. So a continue reads the size again, whether
// the program stopped itself or was stopped from outside.
TEST_F(Pty, AContinueReadsTheSizeAgain) {
  auto display = Open(true);
  display->Present(Grid{}, Cursor{});
  ReadUntil("\033[25H");
  const forms::Event key_a{forms::KeyEvent{forms::Key::Char, 'a'}};

  SetSize(60, 20);
  raise(SIGCONT);
  Type("a");
  ASSERT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->NextEvent(), key_a);
  EXPECT_EQ(display->ScreenRows(), 24);
  std::string notice = ReadUntil("80 x 24.");
  EXPECT_NE(notice.find("60 x 20."), std::string::npos) << notice;

  SetSize(80, 25);
  raise(SIGCONT);
  Type("a");
  ASSERT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->NextEvent(), key_a);
  EXPECT_EQ(display->ScreenRows(), 25);
  display->Present(Grid{}, Cursor{});
  EXPECT_NE(ReadUntil("\033[25H").find("\033[H\033[2J"), std::string::npos);
  display->Finish(Ending::Cleared, {});
}

// Leaving the terminal puts back the signal dispositions that the program
// had before: ignored, its own handler, or the default, with their flags,
// whether it leaves by Finish or without.
void OwnHandler(int) {}

TEST_F(Pty, LeavingPutsTheSignalDispositionsBack) {
  struct Disposition {
    int signal;
    void (*handler)(int);
    int flags;
  };
  const Disposition before[] = {
      {SIGTERM, SIG_IGN, 0},
      {SIGINT, OwnHandler, SA_RESTART},
      {SIGHUP, OwnHandler, 0},
      {SIGTSTP, SIG_IGN, 0},
      {SIGWINCH, OwnHandler, SA_RESTART | SA_NODEFER},
      {SIGCONT, OwnHandler, 0},
      {SIGQUIT, SIG_DFL, 0},
  };
  struct sigaction saved[std::size(before)];
  for (std::size_t i = 0; i < std::size(before); ++i) {
    struct sigaction action {};
    action.sa_handler = before[i].handler;
    action.sa_flags = before[i].flags;
    sigemptyset(&action.sa_mask);
    sigaction(before[i].signal, &action, &saved[i]);
  }
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "Finish" : "destroyed without Finish");
    auto display = Open(true);
    display->Present(Grid{}, Cursor{});
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN) << "the terminal's own handlers are not in place";
    if (finish) display->Finish(Ending::Kept, {});
    display.reset();
    for (const Disposition& d : before) {
      SCOPED_TRACE(strsignal(d.signal));
      struct sigaction now {};
      sigaction(d.signal, nullptr, &now);
      EXPECT_EQ(now.sa_handler, d.handler);
      EXPECT_EQ(now.sa_flags & (SA_RESTART | SA_NODEFER | SA_RESETHAND), d.flags);
    }
  }
  for (std::size_t i = 0; i < std::size(before); ++i)
    sigaction(before[i].signal, &saved[i], nullptr);
}

}  // namespace
