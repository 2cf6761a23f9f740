// The README's pictures of the first screen, kept true to the program.
//
// The program runs in an 80 x 25 pseudo-terminal on the joke file that ships
// with it, under the frozen clock, so its first screen is always the same and
// shows a joke a user meets in that file; the test draws
// that screen as text (docs/screen.txt) and as an SVG image (docs/screen.svg)
// and fails when either differs from the committed file. The README's copy
// of the text picture, the code block under the line
// "<!-- docs/screen.txt -->", is held to the same screen.
//
// After a deliberate change of the look, refresh both files with
//
//   JESTPANE_UPDATE_PICTURES=1 ctest -R ReadmePictures
//
// (or run readme_pictures_test with that variable set), which rewrites them
// (and the README's copy) instead of comparing; then review and commit them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/e2e/keys.h"
#include "tests/e2e/screen_svg.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/source_dir.h"
#include "tests/support/virtual_screen.h"

namespace e2e {
namespace {

using test_support::ExitStatus;
using test_support::LaunchOptions;
using test_support::PtyTerminal;
using test_support::ScratchDir;
using test_support::WriteBytes;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool UpdateWanted() {
  const char* update = std::getenv("JESTPANE_UPDATE_PICTURES");
  return update && std::string(update) == "1";
}

// The first screen is complete once the last thing drawn, the product line
// under the buttons, is on it and the output has come to rest. The places
// are written out here, not taken from the form's description as the other
// tests take them: this test pins the look down on its own.
bool FirstScreenDrawn(const VirtualScreen& screen) {
  return screen.Text(3, 10, 35) == "    ...press the 'ANSWER' key ....." &&
         screen.Text(25, 19, 24) == "The Marrowbeckett  v 1.0";
}

// Fails, naming the first line that differs as it reads, unless equal.
void ExpectSamePicture(const std::string& where, const std::string& committed,
                       const std::string& drawn) {
  if (committed == drawn) return;
  std::istringstream want(committed), got(drawn);
  std::string want_line, got_line;
  int line = 0;
  for (;;) {
    ++line;
    bool more_wanted = static_cast<bool>(std::getline(want, want_line));
    bool more_got = static_cast<bool>(std::getline(got, got_line));
    if (!more_wanted) want_line = "(end of the committed picture)";
    if (!more_got) got_line = "(end of the drawn picture)";
    if (want_line != got_line || !more_wanted || !more_got) break;
  }
  ADD_FAILURE() << where << " differs from the first screen the program draws, first at line "
                << line << ":\n  committed: " << want_line << "\n  drawn:     " << got_line
                << "\nIf the change is meant, refresh it with JESTPANE_UPDATE_PICTURES=1.";
}

// Compares a picture with its committed file in docs/, or rewrites the file.
void CheckPicture(const std::string& name, const std::string& drawn) {
  const std::filesystem::path committed = test_support::SourceDir() / "docs" / name;
  if (UpdateWanted()) {
    WriteBytes(committed, drawn);
    std::cout << "rewrote " << committed << "\n";
    return;
  }
  std::optional<std::string> expected = ReadFile(committed);
  ASSERT_TRUE(expected) << committed << " is missing; make it with JESTPANE_UPDATE_PICTURES=1";
  ExpectSamePicture("docs/" + name, *expected, drawn);
}

// The README shows the text picture in the code block that follows this
// line; the block is held to the drawn screen like docs/screen.txt.
constexpr std::string_view kReadmeMarker = "<!-- docs/screen.txt -->\n```text\n";

void CheckReadmeCopy(const std::string& drawn) {
  const std::filesystem::path readme = test_support::SourceDir() / "README.md";
  std::optional<std::string> text = ReadFile(readme);
  if (!text) return;
  std::size_t start = text->find(kReadmeMarker);
  if (start == std::string::npos) return;  // the README shows no text picture
  start += kReadmeMarker.size();
  std::size_t end = text->find("```", start);
  ASSERT_NE(end, std::string::npos) << "README.md: the picture's code block is not closed";
  if (UpdateWanted()) {
    WriteBytes(readme, text->substr(0, start) + drawn + text->substr(end));
    std::cout << "rewrote the picture in " << readme << "\n";
    return;
  }
  ExpectSamePicture("README.md's text picture", text->substr(start, end - start), drawn);
}

// The joke file in the repository's top folder, as installed and shipped.
std::filesystem::path ShippedJokeFile() { return test_support::SourceDir() / "BLONDES.fil"; }

TEST(ReadmePictures, MatchTheFirstScreen) {
  std::optional<std::string> jokes = ReadFile(ShippedJokeFile());
  ASSERT_TRUE(jokes) << ShippedJokeFile() << " is missing";
  ScratchDir dir;
  dir.Write("BLONDES.fil", *jokes);
  LaunchOptions options;
  options.program = JESTPANE_BINARY;
  options.directory = dir.path();
  options.frozen_clock = true;
  PtyTerminal terminal(options);

  ASSERT_TRUE(terminal.WaitUntil([&] { return FirstScreenDrawn(terminal.screen()); }))
      << terminal.Dump();
  terminal.WaitQuiet();
  const std::string text = ScreenText(terminal.screen());
  std::string svg;
  ASSERT_NO_THROW(svg = ScreenSvg(terminal.screen())) << terminal.Dump();

  // A picture is only worth keeping from a run that then ends normally.
  terminal.Send(std::string(keys::kTab) + std::string(keys::kTab) + std::string(keys::kTab) +
                std::string(keys::kEnter));
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(0)) << terminal.Dump();

  CheckPicture("screen.txt", text);
  CheckPicture("screen.svg", svg);
  CheckReadmeCopy(text);
}

// The SVG's own rules on a tiny screen: the PC colours of the cells (after
// the terminal's ANSI numbers are swapped back), default colours as light
// grey on black, blanks without a glyph, markup characters escaped.
TEST(ReadmePictures, SvgShowsCellsInPcColours) {
  struct Case {
    const char* what;
    std::string bytes;  // what a program writes to a 2 x 1 terminal
    std::string expected_rect;
    std::string expected_glyph;  // "" when the first cell has none
  };
  const Case cases[] = {
      {"ANSI blue on white is PC blue (1) on light grey (7)", "\033[34;47mA", "class=\"c7\"",
       "class=\"c1\">A</text>"},
      {"bright ANSI red on ANSI cyan is PC light red (12) on cyan (3)", "\033[91;46m&",
       "class=\"c3\"", "class=\"c12\">&amp;</text>"},
      {"default colours are light grey on black", "<", "class=\"c0\"", "class=\"c7\">&lt;</text>"},
      {"a blank has a background and no glyph", "\033[43m ", "class=\"c6\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualScreen screen(2, 1);
    screen.Feed(c.bytes);
    const std::string svg = ScreenSvg(screen);
    const std::string first_rect = "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" ";
    EXPECT_NE(svg.find(first_rect + c.expected_rect + "/>"), std::string::npos) << svg;
    const std::string first_glyph = "<text x=\"5\" y=\"16\" ";
    if (c.expected_glyph.empty())
      EXPECT_EQ(svg.find("<text"), std::string::npos) << svg;
    else
      EXPECT_NE(svg.find(first_glyph + c.expected_glyph), std::string::npos) << svg;
  }
  EXPECT_STREQ(VgaColour(11), "#55ffff");  // the form's light cyan
  EXPECT_STREQ(VgaColour(14), "#ffff55");  // the text boxes' yellow
}

}  // namespace
}  // namespace e2e
