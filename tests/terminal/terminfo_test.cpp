// Reading terminal descriptions from the system's terminfo database.
#include "forms/terminal/terminfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace forms::terminal;
using forms::Key;

// The checks hold against the system's own xterm-256color entry, so that entry must be installed.
// The move string takes the row first, both counted from 0, and its %i adds one to each: row 4,
// column 9 gives "5;10".
TEST(Terminfo, Xterm) {
  TerminalDescription d;
  std::string why_not;
  ASSERT_TRUE(ReadDescription("xterm-256color", -1, d, why_not)) << why_not;
  EXPECT_EQ(d.caps.colours, 256);
  EXPECT_EQ(Expand(d.caps.move, 4, 9), "\033[5;10H");
  EXPECT_EQ(d.caps.show_cursor, "\033[?25h");  // without cnorm's "stop blinking"
  EXPECT_EQ(d.caps.hide_cursor, "\033[?25l");
  EXPECT_TRUE(d.caps.auto_margins && d.caps.margin_glitch);
  EXPECT_EQ(d.keypad_on, "\033[?1h\033=");
  EXPECT_TRUE(d.mouse);
  // Bytes and key must match in the same entry; either one found alone does not count.
  auto has = [&d](std::string bytes, Key key) {
    return std::any_of(d.keys.begin(), d.keys.end(),
                       [&](const KeyString& k) { return k.bytes == bytes && k.key == key; });
  };
  // In xterm's numbering the final S is F4 and the parameter before it is 1 plus the modifiers:
  // Ctrl is 4, so 5; Alt is 2, so 3.
  EXPECT_TRUE(has("\033[1;5S", Key::CtrlF4));
  EXPECT_TRUE(has("\033[1;3S", Key::AltF4));
  EXPECT_TRUE(has("\033[Z", Key::BackTab));
}

// An environment variable set or unset for one scope.
class ScopedEnv {
 public:
  // A null value unsets the variable, while "" sets it to an empty string. The old value is copied
  // before the change, since setenv and unsetenv may invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Runs also when a failed ASSERT returns from the test early, so no change leaks into later
  // tests.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would put the old value back a second time, perhaps over a newer one.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, which differs from set to "".
  std::optional<std::string> old_;
};

// Descriptions that do not follow xterm's numbering of modified function
// keys give none; the Linux console's cursor shape stays out of cnorm.
TEST(Terminfo, OtherTerminals) {
  // A COLORTERM inherited from the shell that runs the tests would turn the 8 colours expected of
  // linux below into 16.
  ScopedEnv unset("COLORTERM", nullptr);
  TerminalDescription d;
  std::string why_not;
  ASSERT_TRUE(ReadDescription("rxvt", -1, d, why_not)) << why_not;
  for (const KeyString& k : d.keys) EXPECT_NE(k.key, Key::CtrlF4) << k.bytes;  // kf28 is Ctrl+F6
  ASSERT_TRUE(ReadDescription("linux", -1, d, why_not)) << why_not;
  EXPECT_EQ(d.caps.show_cursor, "\033[?25h");
  EXPECT_EQ(d.caps.hide_cursor, "\033[?25l");
  EXPECT_EQ(d.caps.colours, 8);
}

TEST(Terminfo, TheXtermFamilyByNameOrByColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool family;
  };
  // Beginning with "st" is not enough: stterm-16color belongs, stv52 does not. The value of
  // COLORTERM need not be "truecolor" either, as "yes" shows.
  const Case cases[] = {
      {"xterm", "", true},           {"xterm-256color", "", true},
      {"rxvt-unicode", "", true},    {"st", "", true},
      {"st-256color", "", true},     {"stterm-16color", "", true},
      {"screen", "", true},          {"screen.xterm", "", true},
      {"tmux-256color", "", true},   {"vte", "", true},
      {"konsole", "", true},         {"mlterm", "", true},
      {"mlterm-256color", "", true}, {"linux", "", false},
      {"vt100", "", false},          {"vt220", "", false},
      {"stv52", "", false},          {"linux", "truecolor", true},
      {"vt220", "yes", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsXtermFamily(c.term, c.colorterm), c.family)
        << c.term << " with COLORTERM \"" << c.colorterm << "\"";
}

// A description of 8 colours is taken as 16 in the xterm family, the bright
// ones through SGR 90-97 and 100-107; elsewhere it stays as it is.
TEST(Terminfo, EightColoursOfTheXtermFamilyAreSixteen) {
  struct Case {
    const char* term;
    const char* colorterm;  // null: unset
    int colours;
  };
  // Only a count of 8 is raised: 256 stays, and so does vt220's -1, terminfo's mark for an absent
  // number, even with COLORTERM set.
  const Case cases[] = {
      {"xterm", nullptr, 16},     {"screen", nullptr, 16},          {"tmux", nullptr, 16},
      {"st", nullptr, 16},        {"mlterm", nullptr, 16},          {"linux", nullptr, 8},
      {"linux", "truecolor", 16}, {"xterm-256color", nullptr, 256}, {"vt220", nullptr, -1},
      {"vt220", "truecolor", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.colorterm ? " with COLORTERM" : ""));
    // Set anew in each round and put back at its end; it must stand before ReadDescription, whose
    // result depends on it.
    ScopedEnv colorterm("COLORTERM", c.colorterm);
    TerminalDescription d;
    std::string why_not;
    ASSERT_TRUE(ReadDescription(c.term, -1, d, why_not)) << why_not;
    EXPECT_EQ(d.caps.colours, c.colours);
    // Colours from 8 up lose 8 and move to the bright range: foreground 9 is 90 + 1 = 91,
    // background 14 is 100 + 6 = 106.
    if (c.colours == 16) {
      EXPECT_EQ(Expand(d.caps.foreground, 1), "\033[31m");
      EXPECT_EQ(Expand(d.caps.foreground, 9), "\033[91m");
      EXPECT_EQ(Expand(d.caps.background, 6), "\033[46m");
      EXPECT_EQ(Expand(d.caps.background, 14), "\033[106m");
    }
  }
}

// Inside GNU screen a description naming the terminal outside it offers
// bce, which screen does not carry out: it is left out. rep stays, in tmux
// and screen alike: whether it is carried out the terminal shows when asked.
TEST(Terminfo, NoErasingInColourInsideGnuScreen) {
  struct Case {
    const char* tmux;
    const char* sty;
    bool erase_in_colour;
  };
  const Case cases[] = {
      {nullptr, nullptr, true},
      {"/tmp/tmux-0/default,1234,0", nullptr, true},
      {nullptr, "1234.pts-0.host", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TMUX ") + (c.tmux ? "set" : "unset") + ", STY " +
                 (c.sty ? "set" : "unset"));
    // Both variables are settled in each case, so the test gives the same result when run inside
    // tmux or screen.
    ScopedEnv tmux("TMUX", c.tmux);
    ScopedEnv sty("STY", c.sty);
    TerminalDescription d;
    std::string why_not;
    ASSERT_TRUE(ReadDescription("xterm-256color", -1, d, why_not)) << why_not;
    EXPECT_EQ(d.caps.erase_in_colour, c.erase_in_colour);
    EXPECT_FALSE(d.caps.repeat.empty());
  }
}

TEST(Terminfo, TerminalsThatCannotBeUsed) {
  struct Case {
    const char* term;
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "TERM is not set"},
      {"", "TERM is not set"},
      {"no-such-terminal", "unknown terminal type 'no-such-terminal'"},
      {"dumb", "cannot place the cursor"},
  };
  for (const Case& c : cases) {
    TerminalDescription d;
    std::string why_not;
    EXPECT_FALSE(ReadDescription(c.term, -1, d, why_not));
    // Looks for the reason within the message, which may say more around it.
    EXPECT_NE(why_not.find(c.reason), std::string::npos) << why_not;
  }
}

// Padding is a number in $<...>, with * or / allowed after it, so $<x> stays as text.
// VisibilityPart keeps just the ?25 sequence, h to show and l to hide, and gives an empty string
// where there is none.
TEST(Terminfo, PaddingAndCursorShapesAreLeftOut) {
  EXPECT_EQ(WithoutPadding("\033[H$<5>\033[2J$<2*/>"), "\033[H\033[2J");
  EXPECT_EQ(WithoutPadding("cost $<x> stays"), "cost $<x> stays");
  EXPECT_EQ(VisibilityPart("\033[34h\033[?25h", true), "\033[?25h");
  EXPECT_EQ(VisibilityPart("\033[?25l\033[?1c", false), "\033[?25l");
  EXPECT_EQ(VisibilityPart("\033[?1c", false), "");
}

}  // namespace
