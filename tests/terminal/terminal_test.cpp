// The display on a pseudo-terminal: refusals, raw mode and the modes sent
// and undone, input read and decoded, the ways of leaving.
#include "pty_display.h"

namespace {

using namespace pty_display;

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
  std::string first = ReadUntil("\033[25H");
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
  // The terminal answers the last question first (so that a lone Esc waits
  // for no more answers), then the keys and the click come.
  Type("\033[?1;2c\t\033[<0;5;3M\003");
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
  Type("\033[?1;2c");  // the answer to the last question: no more are due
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
  ReadUntil("\033[25H");
  for (const char* answer : {"\033[>84;0;0c", "\033[>41;379;0c"}) {
    Type(answer);
    EXPECT_FALSE(display->InputWaiting());
    EXPECT_TRUE(NothingWritten()) << answer + 1;
  }
  Type("\033[>83;50000;0c");
  EXPECT_FALSE(display->InputWaiting());
  // The frame may come in several reads: read until every blank is in.
  std::string again = ReadUntil(
      [](const std::string& out) { return std::count(out.begin(), out.end(), ' ') >= 80 * 25; },
      "every blank of the screen");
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
  ReadUntil("\033[22H");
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

}  // namespace
