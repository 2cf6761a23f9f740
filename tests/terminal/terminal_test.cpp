// The display on a pseudo-terminal: refusals, raw mode and the modes sent
// and undone, input read and decoded, the ways of leaving.
#include "forms/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using forms::Cursor;
using forms::Display;
using forms::Ending;
using forms::Grid;
using forms::terminal::OpenTerminal;
using forms::terminal::TerminalOptions;

class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    tcgetattr(slave_, &original_);
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  std::unique_ptr<Display> Open(bool handle_signals = false) {
    TerminalOptions options;
    options.input_fd = slave_;
    options.output_fd = slave_;
    options.term = "xterm-256color";
    options.utf8 = true;
    options.handle_signals = handle_signals;
    std::string why_not;
    auto display = OpenTerminal(options, why_not);
    EXPECT_NE(display, nullptr) << why_not;
    return display;
  }

  // What the program wrote since the last call, read until it ends with
  // `until` (or five seconds pass).
  std::string ReadUntil(std::string_view until) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!out.ends_with(until) && std::chrono::steady_clock::now() < deadline) {
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  bool NothingWritten() {
    pollfd in{master_, POLLIN, 0};
    return poll(&in, 1, 0) == 0;
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

TEST(OpenTerminal, RefusesWhatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalOptions options;
  options.input_fd = fds[0];
  options.term = "xterm-256color";
  std::string why_not;
  EXPECT_EQ(OpenTerminal(options, why_not), nullptr);
  EXPECT_EQ(why_not, "standard input is not a terminal");
  close(fds[0]);
  close(fds[1]);
}

TEST_F(Pty, RefusesTerminalsThatCannotPlaceTheCursor) {
  for (const char* term : {"dumb", "", "no-such-terminal"}) {
    TerminalOptions options;
    options.input_fd = options.output_fd = slave_;
    options.term = term;
    std::string why_not;
    EXPECT_EQ(OpenTerminal(options, why_not), nullptr) << term;
    EXPECT_FALSE(why_not.empty());
  }
  EXPECT_TRUE(NothingWritten());
  EXPECT_TRUE(SameModes(Modes(), original_));
}

TEST_F(Pty, RawModeAndModesFromTheFirstFrameOnAndBackAtTheEnd) {
  auto display = Open();
  EXPECT_TRUE(NothingWritten());
  EXPECT_TRUE(SameModes(Modes(), original_));

  Grid grid;
  display->Present(grid, Cursor{});
  std::string first = ReadUntil("\033[25;1H");
  // Keypad, mouse reports, bracketed paste; then the questions: whether a
  // repeat moves the cursor, for a blank and for a no-break space, what the
  // terminal is, and the attributes every terminal answers.
  EXPECT_EQ(
      first.rfind("\033[?1h\033=\033[?1000h\033[?1002h\033[?1006h\033[?2004h"
                  "\033[2;1H \033[1b\033[6n\033[2;5H\u00a0\033[1b\033[6n\033[>c\033[c\033[?25l",
                  0),
      0u);
  EXPECT_NE(first.find("\033[H\033[2J"), std::string::npos);
  EXPECT_EQ(first.find("\033[?1049h"), std::string::npos);  // no alternate screen
  termios raw = Modes();
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(raw.c_oflag, original_.c_oflag);

  display->Finish(Ending::Cleared, {});
  std::string tail = ReadUntil("\033[?1l\033>\033[?25h");
  EXPECT_EQ(tail,
            "\033(B\033[m\033[H\033[2J\033(B\033[m\033[?1006l\033[?1002l\033[?1000l"
            "\033[?2004l\033[?1l\033>\033[?25h");
  EXPECT_TRUE(SameModes(Modes(), original_));
}

TEST_F(Pty, KeysAndMouseAreReadAndDecoded) {
  auto display = Open();
  display->Present(Grid{}, Cursor{});
  Type("\t\033[<0;5;3M\003");
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::KeyEvent{forms::Key::Tab}});
  const forms::MouseEvent click{forms::MouseAction::Press, forms::MouseButton::Left, 4, 2};
  EXPECT_EQ(display->NextEvent(), forms::Event{click});
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::KeyEvent{forms::Key::CtrlC}});
  Type("\033");  // a lone Esc comes after the wait, without more input
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::KeyEvent{forms::Key::Escape}});
  close(master_);
  master_ = -1;
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::HangupEvent{}});
  display->Finish(Ending::Kept, {});
}

// What has come is decoded ahead, so that the runtime knows more is waiting;
// a lone Esc is no event until its wait is over.
TEST_F(Pty, InputWaitingLooksAhead) {
  auto display = Open();
  display->Present(Grid{}, Cursor{});
  using forms::Key;
  using forms::KeyEvent;
  EXPECT_FALSE(display->InputWaiting());
  Type("a\033[200~b\r\033[201~");
  for (const KeyEvent key :
       {KeyEvent{Key::Char, 'a'}, KeyEvent{Key::Pasted, 'b'}, KeyEvent{Key::Pasted, ' '}}) {
    EXPECT_TRUE(display->InputWaiting());
    EXPECT_EQ(display->NextEvent(), forms::Event{key});
  }
  EXPECT_FALSE(display->InputWaiting());
  Type("\033");
  EXPECT_FALSE(display->InputWaiting());
  EXPECT_EQ(display->NextEvent(), forms::Event{KeyEvent{Key::Escape}});
  display->Finish(Ending::Kept, {});
}

// GNU screen erases in the terminal's own colours, and before 5 holds a lone
// Esc while mouse reports are on: told so by the terminal's answer, the
// display draws everything again without erasing in colour, and switches
// the mouse off. Other answers change nothing.
TEST_F(Pty, GnuScreenBefore5LosesTheMouseNotTheEsc) {
  auto display = Open();
  display->Present(Grid{}, Cursor{});
  ReadUntil("\033[25;1H");
  for (const char* answer : {"\033[>84;0;0c", "\033[>41;379;0c"}) {
    Type(answer);
    EXPECT_FALSE(display->InputWaiting());
    EXPECT_TRUE(NothingWritten()) << answer + 1;
  }
  Type("\033[>83;50000;0c");
  EXPECT_FALSE(display->InputWaiting());
  std::string again;  // read until every blank is in: the frame may come in several reads
  for (int reads = 0; reads < 100 && std::count(again.begin(), again.end(), ' ') < 80 * 25; ++reads)
    again += ReadUntil("\033[25;1H");
  EXPECT_NE(again.find("\033[H\033[2J"), std::string::npos);
  EXPECT_EQ(std::count(again.begin(), again.end(), ' '), 80 * 25);  // written, not erased
  EXPECT_EQ(again.find("\033[?1000l"), std::string::npos);
  Type("\033[>83;40900;0c");
  EXPECT_FALSE(display->InputWaiting());
  EXPECT_EQ(ReadUntil("\033[?1000l"), "\033[?1006l\033[?1002l\033[?1000l");
  Type("\033[>83;40900;0c");
  EXPECT_FALSE(display->InputWaiting());
  EXPECT_TRUE(NothingWritten());
  display->Finish(Ending::Kept, {});
}

TEST_F(Pty, ReportBeforeAnyFrameTouchesNoModes) {
  auto display = Open();
  display->Finish(Ending::Report, "File not found in module JESTPANE at address 0001:0002");
  std::string out = ReadUntil("0002\r\r\n");  // the pty adds a CR to each line feed
  EXPECT_NE(out.find("File not found in module JESTPANE at address 0001:0002"), std::string::npos);
  EXPECT_EQ(out.find('\033'), std::string::npos);
  EXPECT_TRUE(SameModes(Modes(), original_));
}

TEST_F(Pty, ReportStandsUnderThePictureAndModesComeBack) {
  auto display = Open();
  display->Present(Grid{}, Cursor{forms::Point{0, 21}, false});
  ReadUntil("\033[22;1H");
  display->Finish(Ending::Report, "Overflow in module JESTPANE at address 0001:0002");
  std::string tail = ReadUntil("\033[?25h");
  EXPECT_NE(tail.find("\r\nOverflow in module JESTPANE at address 0001:0002\r"), std::string::npos);
  EXPECT_EQ(tail.find("\033[2J"), std::string::npos);  // the picture stays
  EXPECT_TRUE(SameModes(Modes(), original_));
}

TEST_F(Pty, DestroyedWithoutFinishGivesTheTerminalBack) {
  auto display = Open();
  display->Present(Grid{}, Cursor{});
  display.reset();
  EXPECT_NE(ReadUntil("\033[?25h").find("\033[?1000l"), std::string::npos);
  EXPECT_TRUE(SameModes(Modes(), original_));
}

// Each frame, the first with its mode changes, and the leaving are one
// write each: the output goes to a packet socket, which keeps writes apart.
TEST_F(Pty, OneWritePerFrame) {
  int packets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, packets), 0);
  TerminalOptions options;
  options.input_fd = slave_;
  options.output_fd = packets[0];
  options.term = "xterm-256color";
  options.handle_signals = false;
  std::string why_not;
  auto display = OpenTerminal(options, why_not);
  ASSERT_NE(display, nullptr) << why_not;
  auto writes = [&packets] {
    int count = 0;
    char buffer[65536];
    while (recv(packets[1], buffer, sizeof buffer, MSG_DONTWAIT) > 0) ++count;
    return count;
  };
  Grid grid;
  display->Present(grid, Cursor{});
  EXPECT_EQ(writes(), 1);
  for (int col = 0; col < 80; col += 3) grid.at(col, 7).ch = 'x';
  display->Present(grid, Cursor{forms::Point{4, 7}, true});
  EXPECT_EQ(writes(), 1);
  display->Finish(Ending::Cleared, {});
  EXPECT_EQ(writes(), 1);
  close(packets[0]);
  close(packets[1]);
}

// A new size redraws everything at once, at the size the terminal says. A
// change of the screen's rows (25 or 24) comes to the runtime as an event
// first, and a terminal too small for the screen shows a notice instead.
TEST_F(Pty, ResizeRedrawsEverything) {
  auto display = Open(true);
  EXPECT_EQ(display->ScreenRows(), 25);
  display->Present(Grid{}, Cursor{});
  ReadUntil("\033[25;1H");
  auto resize = [this](int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);
  };
  auto key = [](unsigned char ch) { return forms::Event{forms::KeyEvent{forms::Key::Char, ch}}; };

  resize(100, 30);
  Type("a");
  EXPECT_EQ(display->NextEvent(), key('a'));
  EXPECT_NE(ReadUntil("\033[25;1H").find("\033[H\033[2J"), std::string::npos);

  resize(80, 24);
  Type("b");
  EXPECT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->ScreenRows(), 24);
  EXPECT_TRUE(NothingWritten()) << "the old screen is drawn again";
  EXPECT_EQ(display->NextEvent(), key('b'));
  display->Present(Grid(24), Cursor{forms::Point{0, 21}, false});
  std::string again = ReadUntil("\033[22;1H");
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
  EXPECT_NE(ReadUntil("\033[25;1H").find("\033[H\033[2J"), std::string::npos);
  display->Finish(Ending::Cleared, {});
  EXPECT_TRUE(SameModes(Modes(), original_));
}

// A stopped program does not hear of a resize: the shell, in the foreground
// meanwhile, gets the signal. So a continue reads the size again, whether
// the program stopped itself or was stopped from outside.
TEST_F(Pty, AContinueReadsTheSizeAgain) {
  auto display = Open(true);
  display->Present(Grid{}, Cursor{});
  ReadUntil("\033[25;1H");
  auto resize_unheard = [this](int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  };
  const forms::Event key_a{forms::KeyEvent{forms::Key::Char, 'a'}};

  resize_unheard(60, 20);
  raise(SIGCONT);
  Type("a");
  ASSERT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->NextEvent(), key_a);
  EXPECT_EQ(display->ScreenRows(), 24);
  std::string notice = ReadUntil("80 x 24.");
  EXPECT_NE(notice.find("60 x 20."), std::string::npos) << notice;

  resize_unheard(80, 25);
  raise(SIGCONT);
  Type("a");
  ASSERT_EQ(display->NextEvent(), forms::Event{forms::ResizeEvent{}});
  EXPECT_EQ(display->NextEvent(), key_a);
  EXPECT_EQ(display->ScreenRows(), 25);
  display->Present(Grid{}, Cursor{});
  EXPECT_NE(ReadUntil("\033[25;1H").find("\033[H\033[2J"), std::string::npos);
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
