// The in-memory terminal's quirks, by which it stands for terminals that do
// less than their description says: repeats it ignores, erasing without the
// pen's colours, answers it gives or keeps back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/virtual_screen.h"

namespace e2e {
namespace {

using test_support::Colours;
using test_support::kDefaultColour;
using test_support::TerminalQuirks;
using test_support::VirtualScreen;
using Repeat = TerminalQuirks::Repeat;

// A repeat after an ASCII character and after a box line, in pieces cut
// anywhere, and where each left the cursor.
TEST(TerminalQuirks, RepeatsAsTheTerminalCarriesThemOut) {
  const std::string bytes = "\033[2;1Hx\033[3b\033[6n\033[3;1H\u2500\033[3b\033[6n\033[4;1H.";
  struct Case {
    Repeat repeat;
    std::string row1, row2, replies;
  };
  const Case cases[] = {
      {Repeat::All, "xxxx", "\u2500\u2500\u2500\u2500", "\033[2;5R\033[3;5R"},
      {Repeat::Ascii, "xxxx", "\u2500   ", "\033[2;5R\033[3;2R"},
      {Repeat::None, "x   ", "\u2500   ", "\033[2;2R\033[3;2R"},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.repeat) << ", split at " << at);
      VirtualScreen screen(10, 5, TerminalQuirks{.repeat = c.repeat});
      screen.Feed(bytes.substr(0, at));
      screen.Feed(bytes.substr(at));
      std::string dump = screen.Dump();
      EXPECT_NE(dump.find("\n" + c.row1 + "      \n" + c.row2 + "      \n.    "), std::string::npos)
          << dump;
      EXPECT_EQ(screen.TakeReplies(), c.replies);
      EXPECT_EQ(screen.log(), bytes);
    }
  }
}

// Erased cells in the terminal's own colours; the pen stays as it was set.
TEST(TerminalQuirks, ErasingWithoutThePensColours) {
  for (bool in_colour : {true, false}) {
    SCOPED_TRACE(in_colour ? "erasing in colour" : "erasing in the terminal's colours");
    VirtualScreen screen(10, 3, TerminalQuirks{.erase_in_colour = in_colour});
    screen.Feed("\033[34;103m\033[1;1H\033[3X\033[2;5H\033[K\033[3;1Hab");
    Colours erased = in_colour ? Colours{1, 14} : Colours{kDefaultColour, kDefaultColour};
    EXPECT_EQ(screen.cell(2, 0).colours, erased);
    EXPECT_EQ(screen.cell(9, 1).colours, erased);
    EXPECT_EQ(screen.cell(1, 2).colours, (Colours{1, 14}));  // written after: the pen's
  }
}

TEST(TerminalQuirks, AnswersGivenChangedOrKeptBack) {
  struct Case {
    TerminalQuirks quirks;
    std::string replies;
  };
  const Case cases[] = {
      {{}, "\033[>0;100;0c\033[1;1R"},
      {{.identity = "\033[>83;40900;0c"}, "\033[>83;40900;0c\033[1;1R"},
      {{.answers = false}, ""},
  };
  for (const Case& c : cases) {
    VirtualScreen screen(10, 3, c.quirks);
    screen.Feed("\033[>c\033[6n");
    EXPECT_EQ(screen.TakeReplies(), c.replies);
  }
}

}  // namespace
}  // namespace e2e
