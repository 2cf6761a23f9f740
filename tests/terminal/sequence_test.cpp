// Terminfo strings worked out once give what tiparm gives, for every value.
#include "forms/terminal/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/terminal/terminfo.h"

namespace {

using forms::terminal::Expand;
using forms::terminal::JoinedSgr;
using forms::terminal::Sequence;

TEST(Sequence, AgreesWithTiparmOnEveryValue) {
  struct Case {
    const char* pattern;
    bool compiled;  // formatted here rather than by tiparm
  };
  const Case cases[] = {
      {"\033[%i%p1%d;%p2%dH", true},            // xterm's cup
      {"\033[%i%p2%d;%p1%dH", true},            // the parameters the other way round
      {"\033[%i%p1%dG", true},                  // hpa
      {"\033[%p1%dC", true},                    // cuf
      {"\033[%p1%dX", true},                    // ech
      {"\033=%p1%' '%+%c%p2%' '%+%c", false},   // a character constant: tiparm's
      {"\033=%p1%{32}%+%c%p2%{32}%+%c", true},  // cup of the terminals that add 32
      {"\033[%p1%{1}%-%dA%%", true},
      {"\033[%p1%02dH", false},                              // a width
      {"\033[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m", false},  // a condition
      {"\033[K", true},
  };
  for (const Case& c : cases) {
    Sequence sequence{std::string(c.pattern)};
    EXPECT_EQ(sequence.compiled(), c.compiled) << c.pattern;
    for (int a = 0; a < 130; a += 1 + a / 10) {
      for (int b = 0; b < 130; b += 1 + b / 10) {
        ASSERT_EQ(sequence(a, b), Expand(c.pattern, a, b)) << c.pattern << ' ' << a << ' ' << b;
      }
    }
  }
}

TEST(Sequence, TakesTheRepeatBehindTheCharacter) {
  Sequence repeat = Sequence(std::string("%p1%c\033[%p2%{1}%-%db")).AfterCharacter();
  ASSERT_FALSE(repeat.empty());
  EXPECT_EQ(repeat(5), "\033[4b");
  EXPECT_EQ(repeat(80), "\033[79b");
  // Nothing to take where the character is not written first, or again later.
  EXPECT_TRUE(Sequence(std::string("\033[%p2%db%p1%c")).AfterCharacter().empty());
  EXPECT_TRUE(Sequence(std::string("%p1%c%p1%c%p2%d")).AfterCharacter().empty());
  EXPECT_TRUE(Sequence(std::string("%p1%c\033[%?%p2%t%p2%d%;b")).AfterCharacter().empty());
}

// Pen strings one after another: the SGRs among them joined, everything
// else written where it stands.
TEST(JoinedSgr, JoinsTheStringsThatAreSgrs) {
  struct Case {
    std::vector<std::string> strings;
    std::string joined;
  };
  const Case cases[] = {
      {{"\033[30m", "\033[47m"}, "\033[30;47m"},
      {{"\033[1m", "\033[38;5;200m", "\033[48;5;17m"}, "\033[1;38;5;200;48;5;17m"},
      // xterm's sgr0: the character set first, its empty SGR a 0 when joined.
      {{"\033(B\033[m", "\033[37m", "\033[40m"}, "\033(B\033[0;37;40m"},
      {{"\033(B\033[m"}, "\033(B\033[m"},
      {{"\033[m", "\033[1m"}, "\033[0;1m"},
      // The Linux console's sgr0 ends in SI: not joined, nor what follows to it.
      {{"\033[m\017", "\033[37m", "\033[40m"}, "\033[m\017\033[37;40m"},
      {{"\033[30m", "\016", "\033[47m"}, "\033[30m\016\033[47m"},
      // Not SGRs: private parameters, a colon, another final byte.
      {{"\033[?5m", "\033[31m"}, "\033[?5m\033[31m"},
      {{"\033[38:5:200m", "\033[41m"}, "\033[38:5:200m\033[41m"},
      {{"\033[7h", "\033[41m"}, "\033[7h\033[41m"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    {
      JoinedSgr sgr(out);
      for (const std::string& s : c.strings) sgr.Add(s);
    }
    EXPECT_EQ(out, c.joined) << ::testing::PrintToString(c.strings);
  }
}

}  // namespace
