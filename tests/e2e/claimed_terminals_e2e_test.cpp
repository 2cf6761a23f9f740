// Terminals that name themselves xterm-256color (no TMUX, no STY) and do
// less than its description says: repeats carried out for ASCII only or not
// at all, erasing without the pen's colours, no answers. The picture is
// cell-exact in each, and rep goes out only where the terminal proved it.
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

using test_support::TerminalQuirks;
using Repeat = TerminalQuirks::Repeat;

struct Kind {
  const char* name;
  TerminalQuirks quirks;
};
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {
    {"RepeatsEverything", {}},  // xterm, libvterm, mlterm, VTE
    // tmux before 3.5 reached over ssh, or with default-terminal xterm-256color
    {"RepeatsAscii", {.repeat = Repeat::Ascii, .identity = "\033[>84;0;0c"}},
    // the JetBrains IDEs' terminals, macOS Terminal, some terminal libraries
    {"RepeatsNothing", {.repeat = Repeat::None}},
    // GNU screen with `term xterm-256color`, reached over ssh
    {"GnuScreen",
     {.repeat = Repeat::None, .erase_in_colour = false, .identity = "\033[>83;40900;0c"}},
    // one that answers no question at all
    {"Silent", {.repeat = Repeat::None, .answers = false}},
};

// Where the log holds a repeat (CSI n b), from `from` on.
std::vector<std::size_t> Repeats(const std::string& log, std::size_t from = 0) {
  std::vector<std::size_t> at;
  for (std::size_t i = log.find("\033[", from); i != std::string::npos;
       i = log.find("\033[", i + 1)) {
    std::size_t end = i + 2;
    while (end < log.size() && log[end] >= '0' && log[end] <= '9') ++end;
    if (end < log.size() && log[end] == 'b') at.push_back(i);
  }
  return at;
}

// The glyphs and the colours, one picture.
std::string Picture(const VirtualScreen& s) {
  return GlyphPicture(s) + "\n" + ColourPicture(s, FormLegend());
}

std::string Picture(const std::vector<std::u32string>& glyphs,
                    const std::vector<std::string>& colours) {
  return Normalized(glyphs) + "\n" + Joined(colours);
}

// An answer with a run of one letter, and text after it.
const std::string kRunAnswer = "...r.xxxxxxxxxxx and the words after it";

// Forty jokes, every one with that answer.
std::vector<Joke> RunJokes() {
  std::vector<Joke> jokes = NumberedJokes(40);
  for (Joke& joke : jokes) joke.answer = kRunAnswer;
  return jokes;
}

std::unique_ptr<PtyTerminal> StartIn(const ScratchDir& dir, const TerminalQuirks& quirks) {
  LaunchOptions options = JestpaneOptions(dir);
  options.quirks = quirks;
  return std::make_unique<PtyTerminal>(options);
}

// The screens of the window menu and of the maximized form, as a terminal
// that carries out everything shows them (the window tests check those).
const std::vector<std::string>& Reference() {
  static const std::vector<std::string> pictures = [] {
    ScratchDir dir;
    dir.Write(kJokeFileName, JokeFile("40", RunJokes()));
    std::unique_ptr<PtyTerminal> t = StartIn(dir, {});
    std::vector<std::string> out;
    EXPECT_TRUE(t->WaitUntil([&] { return FormShown(t->screen()); })) << t->Dump();
    t->Send(keys::kAltSpace);
    EXPECT_TRUE(t->WaitUntil([&] { return RowWith(t->screen(), "Ctrl+F10") >= 0; })) << t->Dump();
    out.push_back(Picture(t->screen()));
    t->Send(std::string(keys::kEsc) + std::string(keys::kCtrlF10));
    EXPECT_TRUE(t->WaitUntil([&] { return t->screen().Text(0, 0, 4) == "\xDA[\xF0]"; }))
        << t->Dump();
    out.push_back(Picture(t->screen()));
    return out;
  }();
  return pictures;
}

class ClaimedTerminal : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { dir_.Write(kJokeFileName, JokeFile("40", jokes_)); }

  PtyTerminal& Start(const TerminalQuirks& quirks) {
    term_ = StartIn(dir_, quirks);
    return *term_;
  }

  // Waits until the screen is the picture; fails showing both otherwise.
  ::testing::AssertionResult Shows(const std::string& picture) {
    if (term_->WaitUntil([&] { return Picture(term_->screen()) == picture; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen:\n"
                                         << Picture(term_->screen()) << "\nnot:\n"
                                         << picture;
  }

  std::string FirstScreen() const {
    return Picture(FormGlyphs({first_.question, std::string(kStartPrompt)}), FormColours());
  }

  // Which repeats the run sent: none before the first frame's clear but the
  // probe's, and then only those the terminal carries out.
  void ExpectRepeatsAsProven(const Kind& kind, std::size_t first_frame_end) {
    const std::string& log = term_->screen().log();
    const std::size_t clear = log.find("\033[H\033[2J");
    ASSERT_NE(clear, std::string::npos);
    EXPECT_TRUE(Repeats(log.substr(0, first_frame_end), clear).empty()) << "rep unproven";
    std::vector<std::size_t> later = Repeats(log, first_frame_end);
    if (kind.quirks.repeat == Repeat::All) {
      EXPECT_FALSE(later.empty()) << "rep proven, yet never used";
    } else if (kind.quirks.repeat == Repeat::None) {
      EXPECT_TRUE(later.empty());
    } else {
      for (std::size_t at : later) EXPECT_LT(static_cast<unsigned char>(log[at - 1]), 0x80) << at;
    }
  }

  ScratchDir dir_;
  std::vector<Joke> jokes_ = RunJokes();
  Joke first_ = PredictedJokes(jokes_, 1)[0];
  std::unique_ptr<PtyTerminal> term_;
};

// The first screen, the window menu open and closed again, the form
// maximized and restored: each exact, and no old menu text left behind.
TEST_P(ClaimedTerminal, TheFirstScreenTheMenuMaximizeAndRestore) {
  const std::vector<std::string>& reference = Reference();
  ASSERT_EQ(reference.size(), 2u);
  PtyTerminal& t = Start(GetParam().quirks);
  ASSERT_TRUE(Shows(FirstScreen())) << t.Dump();
  const std::size_t first_frame_end = t.screen().log().size();
  t.Send(keys::kAltSpace);
  EXPECT_TRUE(Shows(reference[0]));
  t.Send(keys::kEsc);
  EXPECT_TRUE(Shows(FirstScreen()));
  t.Send(keys::kCtrlF10);
  EXPECT_TRUE(Shows(reference[1]));
  t.Send(keys::kCtrlF5);
  EXPECT_TRUE(Shows(FirstScreen()));
  ExpectRepeatsAsProven(GetParam(), first_frame_end);
}

// An answer with a run of one letter, then a failure report under the
// picture when the file has gone.
TEST_P(ClaimedTerminal, ALongAnswerAndAFailureReport) {
  PtyTerminal& t = Start(GetParam().quirks);
  ASSERT_TRUE(Shows(FirstScreen())) << t.Dump();
  const std::size_t first_frame_end = t.screen().log().size();
  t.Send(keys::kEnter);
  EXPECT_TRUE(
      Shows(Picture(FormGlyphs({first_.question, kRunAnswer, "Another Joke"}), FormColours())));
  dir_.Remove(kJokeFileName);
  t.Send(std::string(keys::kEnter));
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(255)) << t.Dump();
  std::vector<std::u32string> form = FormGlyphs({first_.question, std::string(kNewJokePrompt)});
  form.resize(22);
  EXPECT_EQ(GlyphPicture(t.screen(), {0, 0, 80, 22}), Normalized(form));
  std::vector<std::string> colours = FormColours();
  colours.resize(22);
  EXPECT_EQ(ColourPicture(t.screen(), FormLegend(), {0, 0, 80, 22}), Joined(colours));
  EXPECT_TRUE(IsReport(t.screen().Row(22), "File not found")) << t.Dump();
  ExpectRepeatsAsProven(GetParam(), first_frame_end);
}

TEST_P(ClaimedTerminal, TheMissingFileBox) {
  dir_.Remove(kJokeFileName);
  const std::string text = "BLONDES.fil not found. Must be in this directory";
  PtyTerminal& t = Start(GetParam().quirks);
  EXPECT_TRUE(Shows(Picture(MessageBoxGlyphs(text), MessageBoxColours(text)))) << t.Dump();
  t.Send(keys::kEnter);
  EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClaimedTerminal, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
