// check against the viewer itself: broken files whose first pick (under the
// frozen clock, at start-up) meets the fault, run in the pseudo-terminal;
// the report line the viewer writes must be the one check names for that line.
#include <string>

#include "tests/e2e/jestpane_session.h"
#include "tests/jestpane-jokes/support/run_tool.h"

namespace e2e {
namespace {

constexpr std::string_view kAt = " at address ";

// The viewer's report line on the screen: from the row's start to the
// address's last digit.
std::string ReportOnScreen(const VirtualScreen& screen) {
  int row = RowWith(screen, " in module JESTPANE at address ");
  if (row < 0) return {};
  std::string text = screen.Row(row);
  return text.substr(0, text.find(kAt) + kAt.size() + 9);
}

// check's error line for `line` that holds `also`, or "".
std::string CheckLine(const std::string& report, std::size_t line, std::string_view also) {
  std::string start = std::string(kJokeFileName) + ":" + std::to_string(line) + ": error: ";
  for (std::size_t at = 0; at < report.size();) {
    std::size_t end = report.find('\n', at);
    std::string one = report.substr(at, end - at);
    if (one.starts_with(start) && one.find(also) != one.npos) return one;
    at = end == report.npos ? report.size() : end + 1;
  }
  return {};
}

TEST(CheckMatchesViewer, EachBrokenFileEndsTheViewerWithTheReportCheckNames) {
  const int first_line = FrozenClockModel(40).NextLine();  // the first pick's line for 40
  ASSERT_GT(first_line, 2) << "the cases below need the first pick past line 2";
  std::vector<Joke> jokes = NumberedJokes(40);
  std::string short_there = "40\r\n";
  for (int line = 2; line <= 41; ++line)
    short_there += (line == first_line ? std::string(" A short joke line")
                                       : JokeLine(jokes[static_cast<std::size_t>(line - 2)])) +
                   "\r\n";
  std::string unix_ends = JokeFile("40", jokes);
  for (std::size_t at; (at = unix_ends.find('\r')) != std::string::npos;) unix_ends.erase(at, 1);
  std::vector<Joke> too_few(jokes.begin(), jokes.begin() + (first_line - 2));

  struct Case {
    std::string_view name;
    std::string file;
    std::size_t line;       // where check names the fault
    std::string_view also;  // and words of that finding, among others on its line
  };
  const Case cases[] = {
      {"a short line where the pick lands", short_there, static_cast<std::size_t>(first_line),
       "fewer than the 72"},
      {"a count larger than the joke lines", JokeFile("40", too_few), 1, "as far as line 41"},
      {"line feeds alone", unix_ends, 1, "but the file ends at line 1"},
      {"an empty file", "", 1, "holds no count"},
      {"a count of 4E4", JokeFile("4E4", jokes), 1, "outside -32768 to 32767"},
      {"a count of -1", JokeFile("-1", jokes), 1, "the count line itself"},
      {"a count of -5", JokeFile("-5", jokes), 1, "read on for 65533 to 65535 lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.Write(kJokeFileName, c.file);
    PtyTerminal viewer(JestpaneOptions(dir));
    ASSERT_EQ(viewer.WaitExit(), ExitStatus::Exited(255)) << viewer.Dump();
    std::string report = ReportOnScreen(viewer.screen());
    ASSERT_FALSE(report.empty()) << viewer.Dump();

    ToolRun check = RunTool({"check"}, dir.path());
    EXPECT_EQ(check.status, 1) << check.out << check.err;
    std::string named = CheckLine(check.out, c.line, c.also);
    EXPECT_NE(named.find("\"" + report + "\""), std::string::npos)
        << "the viewer wrote \"" << report << "\"; check said\n"
        << check.out;
  }
}

}  // namespace
}  // namespace e2e
