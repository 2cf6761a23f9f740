// check on broken files: each finding on its line, with the report line the
// viewer writes for the jokes that end it, and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jestpane-jokes/check_report.h"
#include "jestpane-jokes/surveyed_file.h"
#include "joke_lines.h"
#include "tests/support/scratch_dir_fixture.h"

namespace {

using jestpane_jokes::CheckJokeFile;
using jestpane_jokes::SurveyedFile;
using jestpane_jokes::Unreadable;
using test_support::JokeFileLine;
using test_support::JokeLine;

// The lines are numbered from 1 and carry no count line, so each test puts its own in front and
// can make it disagree with the jokes that follow. Each line comes with its carriage return and
// line feed: with a one-digit number it is 1 lead, 70 question, 8 answer and 1 closing character
// plus 2, the 82 bytes that the Ctrl-Z case expects.
std::string Jokes(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i)
    lines += JokeFileLine("Question " + std::to_string(i) + "?", "Answer " + std::to_string(i));
  return lines;
}

// The quotes belong to the expected text, because the report cites the viewer's message in quotes
// after "ends the viewer with".
constexpr std::string_view kIllegal =
    "\"Illegal function call in module JESTPANE at address 0003:0060\"";
// This is the report for a pick that runs past the last line. A file with no count fails at
// start-up under another address, 0002:0040, so that case spells its message out and does not use
// this constant.
constexpr std::string_view kPastEnd =
    "\"Input past end of file in module JESTPANE at address 0003:0050\"";

class CheckTest : public test_support::ScratchDirTest {
 protected:
  // Writes the bytes and surveys them under the same relative name, so the working directory must
  // be the one WriteFile writes to, and the report's lines begin with that name. The surveyed file
  // is gone once this returns; the tests read only the report.
  jestpane_jokes::CheckReport Check(std::string_view bytes, const std::string& name = "t.fil") {
    WriteFile(name, bytes);
    SurveyedFile file(name);
    return CheckJokeFile(file);
  }
};

TEST_F(CheckTest, AFileMadeRightGetsNoFinding) {
  auto report = Check("3\r\n" + Jokes(3));
  EXPECT_EQ(report.status, 0);
  // The whole text is compared, so one extra warning or note fails the test, which the table of
  // broken files further down would not notice.
  EXPECT_EQ(report.text,
            "t.fil: count 3, 3 joke lines after it\n"
            "t.fil: every pick shows a joke, all 3 of them, and the file is laid out as make "
            "writes it\n");
}

// The one way a question shows a carriage return (a music note) first: a
// line feed as the lead, as make writes it; no note on the lead then.
TEST_F(CheckTest, ALineFeedLeadBeforeACarriageReturnIsAsMakeWritesIt) {
  // JokeLine adds no line end, hence the one appended here. The carriage return stands in column
  // 2, right behind the line feed in column 1, and must not end the line: the report still counts
  // 1 joke line and places the byte at 2:2.
  auto report = Check("1\r\n" + JokeLine("\rNote?", "A", '\n', '|') + "\r\n");
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.text,
            "t.fil: count 1, 1 joke line after it\n"
            "t.fil:2:2: warning: a control byte shows as an odd glyph: column 2 (byte 13) as "
            "\"\u266a\"\n"
            "t.fil: every pick shows the one joke; 1 warning above\n");
}

TEST_F(CheckTest, AShortLineIsNamedWithTheReportThatEndsTheViewer) {
  auto report = Check("3\r\n" + Jokes(1) + "Too short\r\n" + Jokes(1));
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.text,
            "t.fil: count 3, 3 joke lines after it\n"
            "t.fil:3: error: the line has 9 characters, fewer than the 72 of a joke line, so it "
            "has no answer: a pick that lands on it (about 1 pick in 3) ends the viewer with " +
                std::string(kIllegal) +
                "\n"
                "t.fil: about 1 pick in 3 ends the viewer: 1 of the 3 lines that picks land on "
                "cannot be shown\n");
}

// The cases pin chosen lines of the report, not all of it, so a finding left out of the list goes
// unchecked. Status 1 goes with files on which some pick, or the start itself, ends the viewer;
// warnings and notes alone leave it 0. The "12345" case lists just a warning but expects 1, since
// a count of 1234 sends picks far past its single joke.
TEST_F(CheckTest, EachBrokenFileGetsItsFindings) {
  struct Case {
    std::string_view name;
    // A std::string keeps its own length, which the NUL case needs: its bytes of code 0 would cut
    // a plain C string short.
    std::string file;
    int status;
    std::vector<std::string> lines;  // each a line of the report, or the start of one
  };
  const std::string start = "the viewer ends at start-up with ";
  const Case cases[] = {
      {"an empty file",
       "",
       1,
       {"t.fil:1: error: the file holds no count: it is empty, or holds nothing but blanks; " +
            start + "\"Input past end of file in module JESTPANE at address 0002:0040\"",
        "t.fil: the viewer ends at start-up, before it shows any joke"}},
      {"nothing but blanks before a Ctrl-Z",
       "   \x1a"
       "5\r\n",
       1,
       {"t.fil:1: error: the file holds no count"}},
      {"a count of 4E4",
       "4E4\r\n" + Jokes(1),
       1,
       {"t.fil:1: error: the count \"4E4\" lies outside -32768 to 32767; " + start +
        "\"Overflow in module JESTPANE at address 0002:0050\""}},
      {"a count larger than the jokes",
       "5\r\n" + Jokes(3),
       1,
       {"t.fil:1: error: the count 5 sends picks as far as line 6, but the file ends at line 4: "
        "a pick of lines 5 to 6 (about 1 pick in 3) ends the viewer with " +
        std::string(kPastEnd)}},
      {"line feeds alone",
       "2\n" + JokeLine("Q", "A") + "\n" + JokeLine("Q", "A") + "\n",
       1,
       {"t.fil:1: warning: the lines end in a line feed alone (Unix line ends), and only a "
        "carriage return ends a line for the viewer, so it reads the whole file as one single "
        "line; convert it with: unix2dos t.fil  (or: sed -i 's/$/\\r/' t.fil)",
        "t.fil:1: error: the count 2 sends picks as far as line 3, but the file ends at line 1: "
        "a pick of lines 2 to 3 (every pick) ends the viewer with " +
            std::string(kPastEnd)}},
      {"a count of 0",
       "none\r\n" + Jokes(3),
       0,
       {"t.fil:1: warning: the count is 0 (the count line reads \"none\"), so every pick reads "
        "line 2 and the viewer shows only that joke",
        "t.fil:3: warning: lines 3 to 4 are never shown: the count 0 sends no pick past line 2",
        "t.fil: every pick shows the one joke; 2 warnings above"}},
      {"a count of -1",
       "-1\r\n" + Jokes(1),
       1,
       {"t.fil:1: error: the count -1 is negative, so some picks read the count line itself as a "
        "joke line: the line has 2 characters, fewer than the 72 of a joke line, so it has no "
        "answer: a pick that lands on it (nearly every pick) ends the viewer with " +
        std::string(kIllegal)}},
      {"a count of -3",
       "-3\r\n" + Jokes(1),
       1,
       {"t.fil:1: error: the count -3 is negative, so some picks read on for 65535 lines (the "
        "count of lines read goes round), but the file ends at line 2: a pick of line 65535 "
        "(about 1 pick in 3) ends the viewer with " +
            std::string(kPastEnd),
        "t.fil:1: error: the count -3 is negative, so some picks read no line at all (about 1 "
        "pick in 3): the viewer then ends with " +
            std::string(kIllegal)}},
      {"five digits, of which four count",
       "12345\r\n" + Jokes(1),
       1,
       {"t.fil:1: warning: only the first four characters of the count item count: \"12345\" "
        "gives 1234"}},
      {"more lines than the count",
       "2\r\n" + Jokes(4),
       0,
       {"t.fil:4: warning: lines 4 to 5 are never shown: picks land on lines 2 to 3 only, as the "
        "count is 2"}},
      {"a line past 141 characters",
       "1\r\n" + JokeLine("Q", std::string(69, 'a') + "xyz") + "\r\n",
       0,
       {"t.fil:2:141: warning: the line has 144 characters, and only the first 141 count: "
        "\"xyz|\" from column 141 on is never shown"}},
      {"an answer that runs into the closing column",
       "1\r\n" + JokeLine("Q", "Answe", ' ', 'r') + "\r\n",
       0,
       {"t.fil:2:77: warning: the last character, \"r\", closes the line and is not shown: the "
        "answer shows as \"Answe\""}},
      {"an empty answer",
       "1\r\n" + JokeLine("Q", "") + "\r\n",
       0,
       {"t.fil:2:72: warning: the answer is empty"}},
      {"control bytes",
       "1\r\n" + JokeLine("Tab\there", "Esc\x1b") + "\r\n",
       0,
       {"t.fil:2:5: warning: control bytes show as odd glyphs: column 5 (a TAB) as \"\u25cb\", "
        "column 75 (an escape) as \"\u2190\""}},
      {"a line feed inside a line",
       "1\r\n" + JokeLine("Q", "two\nlines") + "\r\n",
       0,
       {"t.fil:2:75: warning: a line feed (code 10) that does not end the line"}},
      {"text written as UTF-8",
       "1\r\n" + JokeLine("Caf\xc3\xa9?", "Oui") + "\r\n",
       0,
       {"t.fil:2:5: warning: columns 5 to 6 hold \"\u00e9\" written as UTF-8, which the viewer "
        "shows as \"\u251c\u2310\""}},
      {"a byte order mark",
       "\xef\xbb\xbf"
       "1\r\n" +
           Jokes(1),
       0,
       {"t.fil:1: warning: the file begins with a UTF-8 byte order mark"}},
      {"text behind a Ctrl-Z",
       "1\r\n" + Jokes(1) + "\x1a" + Jokes(1),
       0,
       {"t.fil:2: warning: a Ctrl-Z (code 26) after this line ends the file for the viewer: the "
        "82 bytes behind it are never read"}},
      {"another layout",
       "0002 jokes\r\n" + JokeLine("Q", "A", 'x', '*') + "\r\n" + JokeLine("Q", "A", 'x', '*') +
           "\r\n\x1a",
       0,
       {"t.fil:1: note: the count line reads \"0002 jokes\"; make writes \"2\"",
        "t.fil:2: note: the lead character is \"x\", not a blank as make writes it (it is never "
        "shown); 1 more line too",
        "t.fil:2: note: the closing character is \"*\", not \"|\" as make writes it (it is "
        "never shown); 1 more line too",
        "t.fil:3: note: the file ends in a Ctrl-Z (code 26), which make does not write",
        "t.fil: every pick shows a joke, all 2 of them; 4 notes above"}},
      {"NULs, which do not count as columns, and no last line end",
       "1\r\n" + JokeLine(std::string("Q\0\0", 3), "A") + std::string("\0", 1),
       1,
       {"t.fil:2: error: the line has 71 characters, fewer than the 72 of a joke line",
        "t.fil:2: note: the last line has no line end",
        "t.fil: note: the file holds 3 bytes of code 0 (NUL), which the viewer drops"}},
  };
  for (const Case& c : cases) {
    // All cases use the name t.fil, so without this trace a failure would not tell which one it
    // came from.
    SCOPED_TRACE(c.name);
    auto report = Check(c.file);
    EXPECT_EQ(report.status, c.status) << report.text;
    for (const std::string& line : c.lines) {
      // The line feed put before both strings ties the match to the start of a report line, the
      // first one included. The end stays open, so an expected line may stop early, as "t.fil:1:
      // error: the file holds no count" does.
      EXPECT_NE(("\n" + report.text).find("\n" + line), std::string::npos)
          << "no line \"" << line << "\" in\n"
          << report.text;
    }
  }
}

TEST_F(CheckTest, FindsTheFileAsTheViewerDoes) {
  WriteFile("blondes.FIL", "1\r\n" + Jokes(1));
  // Surveyed directly, because Check would write and open one and the same name. Every letter
  // differs in case between the two names, so on a file system that tells case apart an exact
  // lookup finds nothing, and the report has to name both.
  SurveyedFile file("BLONDES.fil");
  auto report = CheckJokeFile(file);
  EXPECT_EQ(report.status, 0);
  EXPECT_TRUE(report.text.starts_with(
      "blondes.FIL (taken for BLONDES.fil, in another letter case): count 1,"))
      << report.text;
}

TEST_F(CheckTest, AFileWithoutReadPermissionSaysWhatTheViewerReports) {
  // Permission bits do not stop root, so the file would open and the test would fail for a reason
  // that has nothing to do with the code.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile("t.fil", "1\r\n" + Jokes(1));
  // The bits are cleared only after the write, which needs them.
  std::filesystem::permissions("t.fil", std::filesystem::perms::none);
  try {
    // The constructor itself must throw, so no report is ever made for a file that cannot be read.
    // Coming back from it leads to ADD_FAILURE, and an exception of another type passes the catch
    // and fails the test too.
    SurveyedFile file("t.fil");
    ADD_FAILURE() << "read";
  } catch (const Unreadable& unreadable) {
    EXPECT_EQ(unreadable.why, "Permission denied");
    EXPECT_EQ(unreadable.viewer,
              "the viewer ends with \"Path/File access error in module JESTPANE at address "
              "0002:0030\"");
  }
}

TEST_F(CheckTest, AFileThatCannotBeReadSaysWhatTheViewerDoes) {
  struct Case {
    std::string_view name;
    std::string make;  // "dir" for a directory of the name, "" for nothing
    std::string why, viewer;
  };
  // Both cases share this text: to the viewer a directory of that name is as good as no file, and
  // only the "why" tells the two apart.
  const std::string box =
      "the viewer shows the message \"BLONDES.fil not found. Must be in this directory\" and ends";
  const Case cases[] = {
      {"no file", "", "no such file", box},
      {"a directory", "dir", "a directory, not a file", box},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case left, so the order of the cases does not matter. It takes a
    // directory as well as a file and does nothing when neither is there.
    std::filesystem::remove_all("BLONDES.fil");
    if (c.make == "dir") std::filesystem::create_directory("BLONDES.fil");
    try {
      SurveyedFile file("BLONDES.fil");
      ADD_FAILURE() << "read";
    } catch (const Unreadable& unreadable) {
      EXPECT_EQ(unreadable.why, c.why);
      EXPECT_EQ(unreadable.viewer, c.viewer);
    }
  }
}

}  // namespace
