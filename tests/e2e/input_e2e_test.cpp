// Input as it really comes: an Esc and the next key in one read, and pastes,
// bracketed or typed, big enough to outrun the drawing.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"
#include "tests/support/process_info.h"

namespace e2e {
namespace {

using test_support::StatusValue;

constexpr std::string_view kPasteStart = "\033[200~";
constexpr std::string_view kPasteEnd = "\033[201~";
constexpr std::size_t kMiB = 1 << 20;
constexpr std::size_t kMaxText = 255;  // a text box holds no more

class Input : public ::testing::Test {
 protected:
  void Start(const std::string& term = "xterm-256color") {
    dir_.Write(kJokeFileName, JokeFile("40", jokes_));
    LaunchOptions options = JestpaneOptions(dir_);
    options.term = term;
    term_ = std::make_unique<PtyTerminal>(options);
    ASSERT_TRUE(term_->WaitUntil([&] {
      return FormShown(screen()) && Text2Line(screen()) == Field(kStartPrompt);
    })) << term_->Dump();
  }

  const VirtualScreen& screen() const { return term_->screen(); }
  PtyTerminal& term() { return *term_; }
  bool MenuOpen() const { return RowWith(screen(), "Maximize") >= 0; }
  bool Maximized() const { return screen().cell(0, 24).cp437 == 0xC0; }
  // A click into the answer box's prompt, which puts the insertion point
  // (and the cursor) under the pointer.
  void ClickIntoText2() {
    term().Send(keys::Click(kText2ClickCol, kText2Row));
    ASSERT_TRUE(term().WaitUntil([&] {
      return screen().cursor() == TerminalCursor{kText2ClickCol, kText2Row, true};
    })) << term().Dump();
  }

  ScratchDir dir_;
  std::vector<Joke> jokes_ = NumberedJokes(40);
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

// Esc and the next key's sequence in one write, as a paste, a script or a
// slow link brings them: Esc closes the menu, the key does its own work, and
// a letter typed next runs no menu item.
TEST_F(Input, AnEscAndTheNextKeyInOneReadAreTwoKeys) {
  Start();
  term().Send(keys::kAltSpace);
  ASSERT_TRUE(term().WaitUntil([&] { return MenuOpen(); })) << term().Dump();
  // Esc, Down (from Answer to the question box), and x: typed, not Maximize.
  term().Send("\033\033[Bx");
  ASSERT_TRUE(term().WaitUntil([&] { return Text1Line(screen()) == Field("x" + first_.question); }))
      << term().Dump();
  EXPECT_FALSE(MenuOpen());
  EXPECT_FALSE(Maximized());
  term().Send(keys::kAltSpace);
  ASSERT_TRUE(term().WaitUntil([&] { return MenuOpen(); })) << term().Dump();
  term().Send("\033\033[21;5~");  // Esc, Ctrl+F10
  ASSERT_TRUE(term().WaitUntil([&] { return !MenuOpen() && Maximized(); })) << term().Dump();
}

// A paste of 1 MiB into the answer box, line ends, tabs, Ctrl+C and an
// Alt+Space among it: all of it is typing, the box keeps what fits, and the
// keys typed after it all count. Resident memory stays flat.
TEST_F(Input, ABigPasteIsTypingAndNoKeyAfterItIsLost) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ClickIntoText2());
  std::optional<long> rss = StatusValue(term().pid(), "VmRSS");
  ASSERT_TRUE(rss);
  const std::string raw = "ab\r\ncd\tef\003gh\033 ij\r";
  const std::string typed = "ab cd efgh ij ";
  std::string filler;
  while (raw.size() + filler.size() < kMiB) filler += "klmnopqrstuvwxyz";
  term().Send(std::string(kPasteStart) + raw + filler + std::string(kPasteEnd));
  term().Send("\033[F\177\177\177XYZ");  // End, three Backspaces, XYZ
  // The paste goes in at the click until the box is full; the edit at its end.
  const std::string prompt(kStartPrompt);
  const std::size_t at = kText2ClickCol - kTextCol;
  std::string text = prompt.substr(0, at) + (typed + filler).substr(0, kMaxText - prompt.size()) +
                     prompt.substr(at);
  text.resize(kMaxText - 3);
  text += "XYZ";
  // The caret stands after the last character, on the box's last column.
  const std::string shown = text.substr(text.size() - (kTextWidth - 1)) + " ";
  ASSERT_TRUE(term().WaitUntil([&] { return Text2Line(screen()) == shown; }))
      << "expected " << shown << "\n"
      << term().Dump();
  EXPECT_EQ(screen().cursor(), (TerminalCursor{kTextCol + kTextWidth - 1, kText2Row, true}));
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(Text1Line(screen()), Field(first_.question));  // no click reached Answer
  std::optional<long> rss_after = StatusValue(term().pid(), "VmRSS");
  ASSERT_TRUE(rss_after);
  EXPECT_LE(*rss_after - *rss, 1024) << "kB of resident memory gained over the paste";
  term().Send(keys::kCtrlF4);
  EXPECT_EQ(term().WaitExit(), ExitStatus::Exited(0)) << term().Dump();
  EXPECT_TRUE(Restored(term()));
}

// A paste while a button has the focus types nowhere: its line ends and
// blanks click nothing, its Esc sequences open no menu.
TEST_F(Input, APasteOnAButtonDoesNothing) {
  Start();
  term().Send(std::string(kPasteStart) + "\r \033 x\033[21;5~\r" + std::string(kPasteEnd));
  term().Send(keys::kTab);  // a key after the paste: the focus moves to the question box
  ASSERT_TRUE(term().WaitUntil([&] { return FocusOf(screen()) == Focus::Text1; })) << term().Dump();
  EXPECT_EQ(Text2Line(screen()), Field(kStartPrompt));
  EXPECT_FALSE(MenuOpen());
  EXPECT_FALSE(Maximized());
}

// A paste whose end mark never comes holds the keyboard a few seconds at
// most, however often keys come: Ctrl+F4 pressed twice a second into it (so
// that the paste never falls quiet for its 1 s wait) ends the program by the
// eighth press, the paste being over 3 s after its start mark. A second
// start mark in it types nothing.
TEST_F(Input, APasteThatNeverEndsGivesTheKeyboardBack) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ClickIntoText2());
  term().Send(std::string(kPasteStart) + "ab" + std::string(kPasteStart) + "cd");
  const std::string prompt(kStartPrompt);
  const std::size_t at = kText2ClickCol - kTextCol;
  ASSERT_TRUE(term().WaitUntil([&] {
    return Text2Line(screen()) == Field(prompt.substr(0, at) + "abcd" + prompt.substr(at));
  })) << term().Dump();
  int presses = 0;
  std::optional<ExitStatus> status;
  while (!status && presses < 16) {
    term().Send(keys::kCtrlF4);
    ++presses;
    status = term().WaitExit(Duration{500});
  }
  EXPECT_EQ(status, ExitStatus::Exited(0)) << term().Dump();
  EXPECT_LE(presses, 8);
  EXPECT_TRUE(Restored(term()));
}

// A terminal without bracketed paste: the paste is plain typing, 1 MiB of it
// into the question box, taken before it is drawn; the keys after it count.
TEST_F(Input, ABigTypedPasteIsTakenAndTheKeysAfterItCount) {
  Start("linux");
  term().Send(keys::kTab);
  ASSERT_TRUE(term().WaitUntil([&] { return screen().cursor().visible; })) << term().Dump();
  std::string paste;
  while (paste.size() < kMiB) paste += "abcdefghijklmnop";
  term().Send(paste);
  term().Send("\033[4~\177\177\177XYZ");  // End in the Linux console's form
  // Typed at the start of the question (its 70 columns of the joke file),
  // until the box is full.
  std::string question = first_.question;
  question.resize(70, ' ');
  std::string text = paste.substr(0, kMaxText - question.size()) + question;
  text.resize(kMaxText - 3);
  text += "XYZ";
  const std::string shown = text.substr(text.size() - (kTextWidth - 1)) + " ";
  ASSERT_TRUE(term().WaitUntil([&] { return Text1Line(screen()) == shown; }))
      << "expected " << shown << "\n"
      << term().Dump();
  EXPECT_EQ(Text2Line(screen()), Field(kStartPrompt));
}

}  // namespace
}  // namespace e2e
