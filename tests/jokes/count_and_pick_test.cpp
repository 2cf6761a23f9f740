// The count and a pick as whole readings of the file, with no runtime to
// show them: what they return, and the failure of the step that fails.
#include "jokes/count_and_pick.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "failure/failure.h"
#include "tests/support/scratch_dir_fixture.h"

namespace {

constexpr const char* kName = "jokes.fil";

// A joke line: a lead blank, the question filled up to 70, the answer, a closer.
std::string JokeLine(std::string question, const std::string& answer) {
  question.resize(70, ' ');
  return " " + question + answer + "|\r\n";
}

using CountAndPickTest = test_support::ScratchDirTest;

TEST_F(CountAndPickTest, ReturnTheCountAndTheJokeOfTheLineDrawn) {
  WriteFile(kName,
            "3\r\n" + JokeLine("One?", "1.") + JokeLine("Two?", "2.") + JokeLine("Three?", "3."));
  EXPECT_EQ(ReadCountOf(kName), 3);

  // From the start state, unseeded: the draw gives 11,837,123, which
  // chooses line 4 of a count of 3.
  RandomGenerator generator;
  bool seeded = true;
  Joke joke = PickJokeFrom(kName, 3, generator, seeded);
  EXPECT_EQ(joke.question, "Three?" + std::string(64, ' '));
  EXPECT_EQ(joke.answer, "3.");
  EXPECT_EQ(generator.state(), 11837123u);

  seeded = false;  // the run's first pick seeds the generator
  PickJokeFrom(kName, 3, generator, seeded);
  EXPECT_TRUE(seeded);
}

TEST_F(CountAndPickTest, RaiseTheFailureOfTheStepThatFails) {
  struct Case {
    const char* what;
    std::string file;  // none when empty
    std::function<void()> read;
    std::string report;
  };
  RandomGenerator generator;
  bool seeded = true;
  auto count = [] { ReadCountOf(kName); };
  auto pick = [&](std::int16_t of) {
    return [&, of] { PickJokeFrom(kName, of, generator, seeded); };
  };
  const Case cases[] = {
      {"count, no file", "", count, "File not found in module JESTPANE at address 0002:0030"},
      {"count, nothing but blanks", "   ", count,
       "Input past end of file in module JESTPANE at address 0002:0040"},
      {"count, too large", "4E4\r\n", count, "Overflow in module JESTPANE at address 0002:0050"},
      {"pick, no file", "", pick(1), "File not found in module JESTPANE at address 0003:0010"},
      {"pick, behind the last line", "3000\r\n" + JokeLine("One?", "1."), pick(3000),
       "Input past end of file in module JESTPANE at address 0003:0050"},
      {"pick, no answer", "1\r\n Short\r\n", pick(1),
       "Illegal function call in module JESTPANE at address 0003:0060"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kName);
    if (!c.file.empty()) WriteFile(kName, c.file);
    try {
      c.read();
      ADD_FAILURE() << "no failure";
    } catch (const forms::Failure& failure) {
      EXPECT_EQ(forms::ReportLine(failure, "JESTPANE"), c.report);
    }
  }
}

}  // namespace
