// The joke file and the question-and-answer cycle on a real terminal, with a
// frozen clock so that every pick is known in advance.
#include <functional>
#include <memory>

#include "tests/e2e/jestpane_session.h"
#include "tests/e2e/keys.h"

namespace e2e {
namespace {

// Runs the program in a pseudo-terminal against joke files made for each case, and compares its
// screen with what the pick model predicts. The cycle tests wait for a whole CycleView, so a
// half-drawn step does not count as a match. The failure tests wait for the program to end, then
// check its exit status, the picture left behind and the terminal's modes. Where a test changes
// the file during a run, it first waits for the opening screen, because the count and the first
// joke must come from the old file.
const std::string kMissingFileText = "BLONDES.fil not found. Must be in this directory";

// What the cycle shows: Text1, Text2 and Command1's face.
struct CycleView {
  std::string question;
  std::string text2;
  std::string face;
};

CycleView Reading(const VirtualScreen& s) { return {Text1Line(s), Text2Line(s), Command1Face(s)}; }
bool operator==(const CycleView& a, const CycleView& b) {
  return a.question == b.question && a.text2 == b.text2 && a.face == b.face;
}

// The blanks around "Answer" matter: the face is compared at its full 12 columns, the length of
// "Another Joke".
CycleView QuestionShown(const Joke& joke, std::string_view prompt) {
  return {Field(joke.question), Field(prompt), "   Answer   "};
}
CycleView AnswerShown(const Joke& joke) {
  return {Field(joke.question), Field(joke.answer), "Another Joke"};
}

class Jokes : public ::testing::Test {
 protected:
  // Must come before Shows, which uses term_ unchecked. The joke file has to be in dir_ by then,
  // since the program picks its first joke while starting.
  PtyTerminal& Start() {
    term_ = std::make_unique<PtyTerminal>(JestpaneOptions(dir_));
    return *term_;
  }

  ::testing::AssertionResult Shows(const CycleView& want) {
    // The screen is read afresh at each try, and all three parts must match in the same reading.
    if (term_->WaitUntil([&] { return Reading(term_->screen()) == want; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected Text1 \"" << want.question << "\", Text2 \""
                                         << want.text2 << "\", Command1 \"" << want.face << "\"\n"
                                         << term_->Dump();
  }

  ScratchDir dir_;
  // Declared after dir_ so that it is destroyed first, while the run's directory object still
  // exists.
  std::unique_ptr<PtyTerminal> term_;
};

TEST_F(Jokes, EachClickTakesOneStepOfTheCycleWithThePredictedJokes) {
  std::vector<Joke> jokes = NumberedJokes(40);
  dir_.Write(kJokeFileName, JokeFile("40", jokes));
  // One pick is made at the start, and three more by the six clicks.
  std::vector<Joke> picks = PredictedJokes(jokes, 4);
  PtyTerminal& t = Start();
  ASSERT_TRUE(Shows(QuestionShown(picks[0], kStartPrompt)));
  // The button is clicked by the mouse, by Enter and by the space bar alike.
  const std::string clicks[] = {keys::Click(kCommand1ClickCol, kButtonRow), "\r", " ",
                                keys::Click(kCommand1ClickCol, kButtonRow), " ",  "\r"};
  for (std::size_t i = 0; i < std::size(clicks); ++i) {
    SCOPED_TRACE("click " + std::to_string(i + 1));
    t.Send(clicks[i]);
    // Clicks 1 to 6 (i from 0 to 5) use picks 0, 1, 1, 2, 2, 3: an even i reveals the answer of
    // the joke on the screen, an odd i brings the next question.
    const Joke& joke = picks[(i + 1) / 2];
    ASSERT_TRUE(Shows(i % 2 == 0 ? AnswerShown(joke) : QuestionShown(joke, kNewJokePrompt)));
    EXPECT_EQ(FocusOf(t.screen()), Focus::Command1);
  }
}

TEST_F(Jokes, ReadsTheCountOnceAndTheJokeLinesAtEveryPick) {
  std::vector<Joke> jokes = NumberedJokes(40);
  dir_.Write(kJokeFileName, JokeFile("40", jokes));
  std::vector<Joke> picks = PredictedJokes(jokes, 2);
  PtyTerminal& t = Start();
  // Wait for this screen before rewriting the file, or the program might read its count from the
  // new one.
  ASSERT_TRUE(Shows(QuestionShown(picks[0], kStartPrompt)));
  // A new count would send every pick to line 2; new joke texts show at once.
  std::vector<Joke> changed = jokes;
  for (Joke& joke : changed) joke.question = "Changed: " + joke.question;
  dir_.Write(kJokeFileName, JokeFile("1", changed));
  t.Send("\r\r");
  Joke second = picks[1];
  second.question = "Changed: " + second.question;
  EXPECT_TRUE(Shows(QuestionShown(second, kNewJokePrompt)));
}

TEST_F(Jokes, FindsTheFileInAnotherLetterCaseAndThroughALink) {
  std::vector<Joke> jokes = NumberedJokes(40);
  Joke first = PredictedJokes(jokes, 1)[0];
  struct Case {
    std::string_view name;
    std::function<void(const ScratchDir&)> make;
  };
  const Case cases[] = {
      {"BLONDES.FIL", [&](const ScratchDir& d) { d.Write("BLONDES.FIL", JokeFile("40", jokes)); }},
      {"a symbolic link",
       [&](const ScratchDir& d) {
         d.Write("jokes.txt", JokeFile("40", jokes));
         // The target is relative, so it is resolved from the link's own directory, wherever the
         // scratch directory is.
         std::filesystem::create_symlink("jokes.txt", d / kJokeFileName);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory for each case, so that the file made for one name cannot be found in the run for
    // another.
    ScratchDir dir;
    c.make(dir);
    PtyTerminal t(JestpaneOptions(dir));
    EXPECT_TRUE(t.WaitUntil([&] {
      return FormShown(t.screen()) && Text1Line(t.screen()) == Field(first.question);
    })) << t.Dump();
  }
}

TEST_F(Jokes, MissingFileShowsTheBoxOnTheDesktopAndEndsWhenItCloses) {
  struct Case {
    std::string_view name;
    bool directory;  // a directory of the joke file's name instead of no file
    // What to send to close the box; empty means going through the box's control menu with the
    // mouse.
    std::string close;
  };
  const Case cases[] = {
      {"OK clicked", false,
       keys::Click(MessageBoxOk(kMissingFileText).col, MessageBoxOk(kMissingFileText).row)},
      {"Enter", false, "\r"},
      {"Space", false, " "},
      {"Esc", false, std::string(keys::kEsc)},
      {"the box's Close command", false, ""},
      {"a directory of that name, Enter", true, "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.directory) std::filesystem::create_directory(dir / kJokeFileName);
    PtyTerminal t(JestpaneOptions(dir));
    std::string box = Normalized(MessageBoxGlyphs(kMissingFileText));
    // The whole screen is compared, so a form drawn beside or behind the box would fail here too.
    ASSERT_TRUE(t.WaitUntil([&] { return GlyphPicture(t.screen()) == box; }))
        << GlyphPicture(t.screen());
    EXPECT_EQ(ColourPicture(t.screen(), FormLegend()), Joined(MessageBoxColours(kMissingFileText)));
    EXPECT_EQ(t.screen().cursor().visible, false);
    if (c.close.empty()) {
      forms::Point menu_box = test_support::ControlMenuBox(MessageBoxPlace(kMissingFileText));
      t.Send(keys::Click(menu_box.col, menu_box.row));
      // The menu has to be on the screen before its command can be located and clicked.
      ASSERT_TRUE(t.WaitUntil([&] { return RowWith(t.screen(), "Close") >= 0; })) << t.Dump();
      int row = RowWith(t.screen(), "Close");
      int col = static_cast<int>(t.screen().Row(row).find("Close"));
      t.Send(keys::Click(col + 1, row));
    } else {
      t.Send(c.close);
    }
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(0)) << t.Dump();
    // The desktop stays; the form was never shown.
    std::string desktop = Normalized({std::u32string(80, U'░')});
    // Rows 8 to 15 are left out: nothing is claimed about what remains there once the box has
    // closed.
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
      EXPECT_EQ(GlyphPicture(t.screen(), {0, row, 80, 1}), desktop) << "row " << row;
    }
    // The log is searched as well as the final screen, for the form's text could have been drawn
    // and then covered.
    EXPECT_EQ(t.screen().log().find("Gigglewhistleborne"), std::string::npos);
    EXPECT_TRUE(Restored(t));
  }
}

TEST_F(Jokes, FailureAtStartUpIsReportedWhereTheCursorWasWithNoWindowDrawn) {
  struct Case {
    std::string_view name;
    std::string file;
    std::string_view message;
  };
  const Case cases[] = {
      {"an empty file", "", "Input past end of file"},
      {"nothing but spaces", "    ", "Input past end of file"},
      {"a count of 4E4", "4E4\r\n" + JokeLine(NumberedJokes(1)[0]) + "\r\n", "Overflow"},
      {"a joke line shorter than 72", "1\r\nA short joke line\r\n", "Illegal function call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write(kJokeFileName, c.file);
    LaunchOptions options = JestpaneOptions(dir);
    // Leaves the cursor at the start of row 1, as after a shell command; the report is then
    // expected on row 2, below one blank row.
    options.preamble = "$ jestpane\r\n";
    std::string reports[2];
    // Two runs with the same options, since IsReport is given only the message, while the rows
    // compared below include the address.
    for (std::string& report : reports) {
      PtyTerminal t(options);
      EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(255)) << t.Dump();
      const VirtualScreen& s = t.screen();
      EXPECT_EQ(s.Row(0), "$ jestpane" + std::string(70, ' '));
      EXPECT_EQ(s.Row(1), std::string(80, ' '));
      EXPECT_TRUE(IsReport(s.Row(2), c.message)) << t.Dump();
      for (int row = 3; row < 25; ++row)
        EXPECT_EQ(s.Row(row), std::string(80, ' ')) << "row " << row;
      EXPECT_TRUE(Restored(t));
      report = s.Row(2);
    }
    EXPECT_EQ(reports[0], reports[1]) << "the same failure gives the same address every run";
  }
}

// A file whose count of 40 runs past its last joke line: the first pick
// finds its line, and so may a few more, until one lands behind the end.
struct ShortFile {
  std::string file;
  int clicks = 0;  // the clicks up to the failing pick
  Joke shown;      // the question on the screen then
};

ShortFile FileEndingBeforeAPick() {
  PickModel model = FrozenClockModel(40);
  int last_line = model.NextLine();
  std::vector<Joke> jokes = NumberedJokes(last_line - 1);
  ShortFile out{JokeFile("40", jokes), 0, jokes.back()};
  for (int line = last_line; line <= last_line; line = model.NextLine()) {
    out.clicks += 2;
    out.shown = jokes[static_cast<std::size_t>(line - 2)];
  }
  return out;
}

TEST_F(Jokes, FailureDuringAPickKeepsThePictureWithTheReportUnderIt) {
  std::vector<Joke> jokes = NumberedJokes(40);
  struct Case {
    std::string_view name;
    std::string_view message;
    std::function<void(const ScratchDir&)> after_start;
  };
  const Case cases[] = {
      {"the file removed", "File not found", [](const ScratchDir& d) { d.Remove(kJokeFileName); }},
      {"a FIFO in its place", "Path/File access error",
       [](const ScratchDir& d) { d.MakeFifo(kJokeFileName); }},
      {"a pick behind the last line", "Input past end of file", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // With a full file the first joke is on the screen, and the second click makes the pick that
    // fails. A case without after_start takes the short file instead.
    ShortFile scenario{JokeFile("40", jokes), 2, PredictedJokes(jokes, 1)[0]};
    if (!c.after_start) scenario = FileEndingBeforeAPick();
    dir.Write(kJokeFileName, scenario.file);
    PtyTerminal t(JestpaneOptions(dir));
    // The file may be spoiled only after the first joke is shown; earlier, the start itself would
    // fail.
    ASSERT_TRUE(t.WaitUntil([&] { return Text2Line(t.screen()) == Field(kStartPrompt); }))
        << t.Dump();
    if (c.after_start) c.after_start(dir);
    // Each pair of clicks shows the answer, then fetches another joke.
    t.Send(std::string(static_cast<std::size_t>(scenario.clicks), '\r'));
    // This also shows that the program does not hang on the FIFO, where a plain blocking open for
    // reading waits for a writer.
    EXPECT_EQ(t.WaitExit(), ExitStatus::Exited(255)) << t.Dump();
    // What the click changed before the pick failed stays on the screen.
    FormView view{scenario.shown.question, std::string(kNewJokePrompt)};
    std::vector<std::u32string> form = FormGlyphs(view);
    // Only the rows above the report are compared; the report is expected on row 22.
    form.resize(22);
    EXPECT_EQ(GlyphPicture(t.screen(), {0, 0, 80, 22}), Normalized(form));
    EXPECT_TRUE(IsReport(t.screen().Row(22), c.message)) << t.Dump();
    // The report must fit below the picture without scrolling any of it away.
    EXPECT_EQ(t.screen().lines_scrolled_off(), 0);
    EXPECT_TRUE(Restored(t));
  }
}

}  // namespace
}  // namespace e2e
