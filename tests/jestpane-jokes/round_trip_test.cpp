// list then make: the same file back, byte for byte, for files laid out as
// make writes them (the shipped one among them); the same jokes for others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "jestpane-jokes/check_report.h"
#include "jestpane-jokes/joke_file_writer.h"
#include "jestpane-jokes/joke_listing.h"
#include "jestpane-jokes/joke_text.h"
#include "jestpane-jokes/pick_map.h"
#include "jestpane-jokes/surveyed_file.h"
#include "joke_lines.h"
#include "jokes/byte_source.h"
#include "jokes/joke_line.h"
#include "jokes/joke_steps.h"
#include "jokes/line_reader.h"
#include "tests/jestpane-jokes/support/run_tool.h"
#include "tests/support/scratch_dir_fixture.h"
#include "tests/support/source_dir.h"

namespace {

using test_support::JokeFileLine;
using test_support::JokeLine;
using test_support::ReadBytes;
using test_support::SourceDir;

using namespace jestpane_jokes;

class RoundTripTest : public test_support::ScratchDirTest {
 protected:
  Listing List(std::string_view bytes) {
    WriteFile("t.fil", bytes);
    SurveyedFile file("t.fil");
    return ListJokeFile(file);
  }
  // make on a listing: the file's bytes, or "" when make refuses it.
  static std::string Make(const std::string& text) {
    JokeTextReader reader = ReadJokeText(text);
    EXPECT_TRUE(reader.errors().empty()) << reader.errors().front().message;
    return reader.errors().empty() ? JokeFileBytes(reader.jokes()) : "";
  }
  // The jokes the viewer shows, each once, in order: a pick of every line
  // that picks land on, by the viewer's own steps.
  static std::vector<TextJoke> Shown(std::string_view bytes) {
    MemorySource count_source(bytes);
    LineReader count_reader(count_source);
    PickMap picks(ReadCount(count_reader));
    std::vector<TextJoke> shown;
    for (std::size_t line = 0; line <= 65535; ++line) {
      if (picks.StatesOf(line) == 0) continue;
      MemorySource source(bytes);
      LineReader reader(source);
      TextJoke joke;
      SplitPickedLine(ReadPickedLine(reader, PickMap::IndexOf(line)), joke.question, joke.answer);
      shown.push_back(joke);
    }
    auto order = [](const TextJoke& a, const TextJoke& b) {
      return std::tie(a.question, a.answer) < std::tie(b.question, b.answer);
    };
    std::sort(shown.begin(), shown.end(), order);
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
  }
};

TEST_F(RoundTripTest, TheShippedFileComesBackByteForByte) {
  const std::string shipped = ReadBytes(SourceDir() / "BLONDES.fil");
  ASSERT_FALSE(shipped.empty());
  Listing listing = List(shipped);
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(Make(listing.text), shipped);
}

// Files as make writes them, of jokes made of every byte a joke can hold:
// all but NUL, CR and Ctrl-Z, with questions that begin with "#" or "\" or
// end in blanks, empty fields, and the longest ones.
std::vector<TextJoke> RandomJokes(std::mt19937& random, std::size_t count) {
  std::string alphabet;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != 26) alphabet += static_cast<char>(b);
  auto text = [&](std::size_t most) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, most)(random), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  std::vector<TextJoke> jokes = {
      {"#1 question", "answer"},
      {"\\o/ hooray", "\\"},
      {"ends in blanks   ", "and so do I  "},
      {"", ""},
      {"   ", " "},
      {std::string(70, '\xdb'), std::string(69, '#')},
  };
  while (jokes.size() < count) jokes.push_back({text(70), text(69)});
  jokes.resize(count);
  return jokes;
}

TEST_F(RoundTripTest, FilesAsMakeWritesThemComeBackByteForByte) {
  std::mt19937 random(20261223);
  for (std::size_t count : {1u, 6u, 48u, 700u, 10000u}) {
    SCOPED_TRACE(count);
    std::string file = JokeFileBytes(RandomJokes(random, count));
    Listing listing = List(file);
    EXPECT_EQ(listing.status, 0) << listing.complaint;
    EXPECT_EQ(Make(listing.text), file);
  }
}

TEST_F(RoundTripTest, FilesInAnotherLayoutComeBackWithTheSameJokes) {
  const std::string files[] = {
      // another count line, lead and closing characters, a Ctrl-Z, no last line end
      "0003 jokes, all told\r\n" + JokeLine("One?", "1", 'x', '*') + "\r\n" +
          JokeLine("Two?", "2 ", '\t', '.') + "\r\n" + JokeLine("Three?", "3", ' ', '|') + "\x1a",
      // NULs, a line past 141 characters, a bare carriage return as a line end
      "2\r" + JokeLine(std::string("N\0ul?", 5), "Answer", ' ', '|') + "\r\n" +
          JokeLine("Long?", std::string(80, 'z'), ' ', '|'),
      // a line feed, and a carriage return behind it, inside a line
      "1\r\n" + JokeLine("Two\n\rlines?", "Yes", ' ', '|') + "\r\n",
      // a line feed as the lead, so that the question begins with a carriage
      // return (a music note on the screen)
      "1\r\n\n\r" + std::string(69, 'q') + "ANSWER|\r\n",
      // a count of -1 on a count line long enough to be a joke, which nearly
      // every pick shows
      JokeLine("1 is the count, and this line a joke too", "Because it is long.", '-', '|') +
          "\r\n" + JokeLine("Line two?", "Yes.") + "\r\n",
  };
  for (const std::string& file : files) {
    Listing listing = List(file);
    EXPECT_EQ(listing.status, 0) << listing.complaint;
    std::string made = Make(listing.text);
    EXPECT_EQ(Shown(made), Shown(file)) << listing.text;
    WriteFile("made.fil", made);
    SurveyedFile surveyed("made.fil");
    // In make's layout: what was only a note is gone; what shows oddly still does.
    std::string checked = CheckJokeFile(surveyed).text;
    EXPECT_EQ(checked.find(": note: "), std::string::npos) << checked;
    EXPECT_EQ(checked.find(": error: "), std::string::npos) << checked;
  }
}

TEST_F(RoundTripTest, LinesNoPickShowsAreListedAsComments) {
  Listing listing = List("2\r\n" + JokeFileLine("#Shown?", "Yes") + "Too short\r\n" +
                         JokeFileLine("Past?", "No") + "\r\n");
  EXPECT_EQ(listing.text,
            "\\#Shown?\tYes\n"
            "# Line 3 is too short to be a joke line, which has 72 characters at least:\n"
            "#Too short\n"
            "# No pick shows the lines below: the count is 2.\n"
            "#Past?\tNo\n");
  EXPECT_EQ(listing.status, 1);
  EXPECT_EQ(listing.complaint, "some picks end the viewer; jestpane-jokes check t.fil says which");
  // make reads the comments as comments.
  EXPECT_EQ(Make(listing.text), "1\r\n" + JokeFileLine("#Shown?", "Yes"));
}

TEST_F(RoundTripTest, TheCountLineIsListedWhenPicksShowItAsAJoke) {
  const std::string count_line = JokeLine("1 and a joke", "Yes.", '-', '|');
  Listing listing = List(count_line + "\r\n" + JokeFileLine("Two?", "No."));
  EXPECT_EQ(listing.text,
            "# Line 1, the count line, is a joke too: the count -1 sends picks to it.\n"
            "1 and a joke\tYes.\n"
            "Two?\tNo.\n");
  EXPECT_EQ(listing.status, 0) << listing.complaint;
  // A count line too short to split is no joke, and ends the picks that land on it.
  listing = List("-1\r\n" + JokeFileLine("Two?", "No."));
  EXPECT_EQ(listing.text, "Two?\tNo.\n");
  EXPECT_EQ(listing.status, 1);
}

TEST_F(RoundTripTest, WithNoCountTheJokeLinesAreListedAllTheSame) {
  Listing listing = List("4E4\r\n" + JokeFileLine("Counted?", "No."));
  EXPECT_EQ(listing.text, "Counted?\tNo.\n");
  EXPECT_EQ(listing.status, 1);
  EXPECT_EQ(listing.complaint,
            "the viewer ends at start-up, as it can read no count; the joke lines are listed all "
            "the same");
}

}  // namespace
