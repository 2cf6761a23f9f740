// The question-and-answer cycle of the real form, run headless on a joke file
// in a scratch folder.
#include "screen/cycle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/start_program.h"
#include "forms/runtime.h"
#include "program/controls.h"
#include "screen/joke_procedures.h"
#include "tests/support/form_places.h"
#include "tests/support/scratch_dir_fixture.h"
#include "tests/support/scripted_display.h"

namespace {

using forms::Ending;
using forms::Key;
using forms::testing::ScriptedDisplay;

struct Joke {
  std::string question;
  std::string answer;
};

// One joke line: a lead blank, the question padded to 70, the answer, a closing blank.
std::string JokeLine(const Joke& joke) {
  std::string line = " " + joke.question;
  line.resize(71, ' ');
  return line + joke.answer + " ";
}

const std::vector<Joke> kJokes = {
    {"What has keys but opens no locks?", "A piano."},
    {"What gets wetter the more it dries?", "A towel."},
    {"What has a neck but no head?", "A bottle."},
};

// Screen places of the form at its start position: the lines inside the
// text boxes and Command1's face.
const forms::Rect kText1Line = test_support::InsideOf(Text1);
const forms::Rect kText2Line = test_support::InsideOf(Text2);
const forms::Rect kCommand1Face = test_support::InsideOf(Command1);

class CycleTest : public test_support::ScratchDirTest {
 protected:
  void SetUp() override {
    test_support::ScratchDirTest::SetUp();
    // Every run starts from the generator's start state, unseeded: the
    // picks are known, and nothing leaks from one test to the next.
    JokeGenerator = RandomGenerator{};
    RandomSeeded = true;
  }
  void WriteJokeFile(const std::string& count_line, const std::vector<Joke>& jokes) {
    std::ofstream out("BLONDES.fil", std::ios::binary);
    out << count_line << "\r\n";
    for (const auto& joke : jokes) out << JokeLine(joke) << "\r\n";
  }
  int Run() {
    forms::Runtime runtime(display_);
    return StartProgram(runtime);
  }
  static std::string Row(const forms::Grid& grid, int row, int col, int width) {
    return grid.TextDump({col, row, width, 1});
  }
  static std::string Shown(const std::string& text) {
    std::string padded = text;
    padded.resize(kText1Line.width, ' ');
    return padded;
  }
  static const Joke* JokeAsked(const forms::Grid& grid) {
    for (const auto& joke : kJokes) {
      std::string field = joke.question;
      field.resize(70, ' ');
      if (grid.TextDump(kText1Line) == Shown(field)) return &joke;
    }
    return nullptr;
  }

  ScriptedDisplay display_;
};

TEST_F(CycleTest, ClicksAlternateBetweenAnswerAndNextJoke) {
  WriteJokeFile("3", kJokes);
  const Joke* asked = nullptr;
  display_.Then([&](const ScriptedDisplay& d) {
    // The first screen: a question, the start prompt, "Answer".
    asked = JokeAsked(d.screen());
    ASSERT_NE(asked, nullptr) << d.screen().TextDump();
    EXPECT_EQ(d.screen().TextDump(kText2Line), Shown(std::string(StartPrompt)));
    EXPECT_EQ(d.screen().TextDump(kCommand1Face), "   Answer   ");
  });
  for (int round = 0; round < 4; ++round) {
    display_.Key(Key::Enter).Then([&](const ScriptedDisplay& d) {
      // The answer to the question on screen, which stays.
      ASSERT_NE(asked, nullptr);
      EXPECT_EQ(JokeAsked(d.screen()), asked);
      EXPECT_EQ(d.screen().TextDump(kText2Line), Shown(asked->answer));
      EXPECT_EQ(d.screen().TextDump(kCommand1Face), "Another Joke");
    });
    display_.Char(' ').Then([&](const ScriptedDisplay& d) {
      asked = JokeAsked(d.screen());
      ASSERT_NE(asked, nullptr) << d.screen().TextDump();
      EXPECT_EQ(d.screen().TextDump(kText2Line), Shown(std::string(NewJokePrompt)));
      EXPECT_EQ(d.screen().TextDump(kCommand1Face), "   Answer   ");
    });
  }
  display_.Key(Key::Tab).Key(Key::Tab).Key(Key::Tab).Key(Key::Enter);  // Quit
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(display_.ending(), Ending::Cleared);
}

TEST_F(CycleTest, TypedTextIsOverwrittenByTheNextAnswer) {
  WriteJokeFile("1", {kJokes[0]});
  display_.Click(kText2Line.col + 10, kText2Line.row)
      .Type("scribble")
      .Then([](const ScriptedDisplay& d) {
        EXPECT_NE(d.screen().TextDump(kText2Line).find("scribble"), std::string::npos);
      });
  display_.Click(test_support::MiddleColumn(Command1), kCommand1Face.row)
      .Then([](const ScriptedDisplay& d) {
        EXPECT_EQ(d.screen().TextDump(kText2Line), Shown(kJokes[0].answer));
      });
  display_.Click(test_support::MiddleColumn(Command2), test_support::InsideOf(Command2).row);
  EXPECT_EQ(Run(), 0);
}

TEST_F(CycleTest, MissingFileShowsTheBoxOnTheDesktopAndEndsWithoutClearing) {
  display_.Then([](const ScriptedDisplay& d) {
    ASSERT_TRUE(d.presented());
    EXPECT_EQ(Row(d.screen(), 10, 16, 48), "BLONDES.fil not found. Must be in this directory");
    EXPECT_EQ(d.screen().at(0, 0).ch, 0xB0);  // the desktop, no form
    EXPECT_EQ(d.screen().TextDump(kText1Line).find("Text"), std::string::npos);
  });
  display_.Key(Key::Enter);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(display_.ending(), Ending::Kept);
}

TEST_F(CycleTest, FailuresAreReportedWithTheirMessage) {
  struct Case {
    const char* name;
    std::string count_line;
    std::vector<Joke> jokes;
    std::string report;
  };
  // Each comes at start-up, before any window is shown.
  const std::vector<Case> cases = {
      {"empty file", "", {}, "Input past end of file in module JESTPANE at address 0002:0040"},
      {"overflow", "4E4", kJokes, "Overflow in module JESTPANE at address 0002:0050"},
      {"short joke line",
       "1",
       {{"Short", ""}},
       "Illegal function call in module JESTPANE at address 0003:0060"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDisplay display;
    {
      std::ofstream out("BLONDES.fil", std::ios::binary | std::ios::trunc);
      if (!c.count_line.empty() || !c.jokes.empty()) out << c.count_line << "\r\n";
      for (const auto& joke : c.jokes)
        out << (joke.answer.empty() ? " " + joke.question : JokeLine(joke)) << "\r\n";
    }
    forms::Runtime runtime(display);
    EXPECT_EQ(StartProgram(runtime), 255);
    EXPECT_EQ(display.ending(), Ending::Report);
    EXPECT_EQ(display.report(), c.report);
    EXPECT_FALSE(display.presented());
  }
}

TEST_F(CycleTest, PickBehindTheLastLineIsReported) {
  // A count of 3000 over one joke line: the first draw (11,837,123) chooses line 2118.
  WriteJokeFile("3000", {kJokes[0]});
  EXPECT_EQ(Run(), 255);
  EXPECT_EQ(display_.report(), "Input past end of file in module JESTPANE at address 0003:0050");
}

}  // namespace
