// The looks of buttons and labels, and captions with access keys.
#include "forms/draw.h"

#include <gtest/gtest.h>

#include "forms/control.h"
#include "picture.h"

namespace forms::testing {
namespace {

// Checks the drawing helpers on their own, without running a form. Buttons are drawn into a bare
// Grid, then read back as a text picture or as a dump of attributes; label wrapping and access
// keys are compared as plain values. The tables hold the boundary cases, such as a caption that
// exactly fills its space.
TEST(Draw, ButtonCaptionIsCentredInsideTheFrameOrCut) {
  struct Case {
    int width;
    std::string_view caption;
    bool focused;
    std::string_view middle_row;
  };
  const Case cases[] = {
      {14, "Answer", false, "|   Answer   |"},        // column 4
      {14, "Another Joke", false, "|Another Joke|"},  // column 1, exactly the inside
      {13, "Quit", false, "|    Quit   |"},           // column 5
      {14, "Answer", true, ">   Answer   <"},
      {10, "OK", true, ">   OK   <"},
      {10, "Much too long", false, "|Much too|"},  // cut to width - 2
      {14, "", false, "|            |"},
  };
  for (const Case& c : cases) {
    Grid grid;
    DrawButton(grid, {0, 0, c.width, 3}, c.caption, 0x70, c.focused, false);
    EXPECT_EQ(Picture(grid, {0, 1, c.width, 1}), std::string(c.middle_row) + "\n") << c.caption;
    EXPECT_EQ(Picture(grid, {0, 0, c.width, 1}), "+" + std::string(c.width - 2, '-') + "+\n");
    EXPECT_EQ(grid.at(c.width, 1).ch, ' ') << "nothing drawn past the button";
  }
  // Columns count from the button's left edge, frame included. An odd blank goes before the
  // caption: 13 - 4 leaves 9, so Quit starts at column 5, with four blanks before it and three
  // after.
  EXPECT_EQ(ButtonCaptionColumn(14, 6), 4);
  EXPECT_EQ(ButtonCaptionColumn(14, 12), 1);
  EXPECT_EQ(ButtonCaptionColumn(13, 4), 5);
}

TEST(Draw, PressedButtonIsGreyOnBlack) {
  Grid grid;
  DrawButton(grid, {0, 0, 6, 3}, "OK", 0x70, true, true);
  // Each cell dumps as two hex digits. Pressed, all 18 cells take 07 in place of the 0x70 passed
  // in.
  EXPECT_EQ(grid.AttrDump({0, 0, 6, 3}), "070707070707\n070707070707\n070707070707");
  EXPECT_EQ(Picture(grid, {0, 1, 6, 1}), "> OK <\n");
}

TEST(Draw, LabelWrapsAtBlanksAndLineEnds) {
  struct Case {
    std::string_view caption;
    int width;
    std::vector<std::string> lines;
  };
  // At width 7 "one two" fits exactly; at 8 the blank after it is dropped, not carried to the next
  // line. CR LF ends one line, not two, and a word longer than the width is cut.
  const Case cases[] = {
      {"The Marrowbeckett  v 1.0", 29, {"The Marrowbeckett  v 1.0"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"one\ntwo\r\nthree", 20, {"one", "two", "three"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapLabel(c.caption, c.width), c.lines) << c.caption;
}

TEST(Captions, AccessKeyIsTheCharacterAfterASingleAmpersand) {
  struct Case {
    std::string_view caption;
    char key;
    std::string_view shown;
    int key_at;
  };
  // A double ampersand is a literal one, so in "A&&&B" the third marks B, at index 2 of the shown
  // "A&B". Only the first mark gives the key, though later ones are hidden too.
  const Case cases[] = {
      {"Answer", 0, "Answer", -1},       {"&Restore", 'R', "Restore", 0},
      {"Mi&nimize", 'n', "Minimize", 2}, {"Fish && Chips", 0, "Fish & Chips", -1},
      {"A&&&B", 'B', "A&B", 2},          {"end&", 0, "end&", -1},
      {"&One &Two", 'O', "One Two", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccessKey(c.caption), c.key) << c.caption;
    // 99 is neither -1 nor an index in these captions, so a call that leaves key_at unset fails
    // the check.
    int key_at = 99;
    EXPECT_EQ(ShownCaption(c.caption, &key_at), c.shown) << c.caption;
    EXPECT_EQ(key_at, c.key_at) << c.caption;
  }
}

}  // namespace
}  // namespace forms::testing
