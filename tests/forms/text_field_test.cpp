// Editing, scrolling and clicking in the one-line text box model.
#include "forms/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forms {
namespace {

using Keys = std::vector<KeyEvent>;

// A key event with no character: the byte is 0. Events that insert text carry Key::Char and their
// byte instead, as Typed builds them.
KeyEvent K(Key key) { return KeyEvent{key, 0}; }

// The cast goes through uint8_t so that a byte such as \xb0 arrives as 176 even where char is
// signed. The view carries its own length: string_view("\0", 1) gives one event with byte 0, while
// a plain "\0" literal would give none.
Keys Typed(std::string_view text) {
  Keys keys;
  for (char c : text) keys.push_back(KeyEvent{Key::Char, static_cast<std::uint8_t>(c)});
  return keys;
}

// The left side is taken by value and extended, so shared sequences such as kEnd stay as they are
// and can begin many rows.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Parentheses select the count-and-value constructor of the vector. The count must not be
// negative, since the cast would turn it into a huge size.
Keys Repeat(Key key, int times) { return Keys(static_cast<std::size_t>(times), K(key)); }

// One row: a box of the given width with its starting text, the keys to apply, then the state
// expected after the last key. The caret counts from the start of the text and caret_column from
// the left edge of the box, so their difference is the scroll: "abcdefg" in a box of 5 after End
// has caret 7 in column 4, scrolled by 3.
struct EditCase {
  // Also becomes the GoogleTest name of the case, so it must be unique in the table and hold just
  // letters and digits.
  const char* name;
  int width;
  std::string start;
  Keys keys;
  std::string text;
  int caret;
  std::string visible;
  int caret_column;
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

class TextFieldEdit : public testing::TestWithParam<EditCase> {};

// A new field has its caret at 0, so rows that work at the end of the text send End first. Apply
// must return true even for keys that change nothing here, such as Backspace at the start or a
// character byte of 0: the field has still consumed them.
TEST_P(TextFieldEdit, EndsInExpectedState) {
  const EditCase& c = GetParam();
  TextField field(c.width, c.start);
  for (const KeyEvent& key : c.keys) EXPECT_TRUE(field.Apply(key)) << key;
  EXPECT_EQ(field.text(), c.text);
  EXPECT_EQ(field.caret(), c.caret);
  EXPECT_EQ(field.visible(), c.visible);
  EXPECT_EQ(field.caret_column(), c.caret_column);
}

// Kept as sequences rather than single events so that + can join them to others.
const Keys kEnd{K(Key::End)};
const Keys kHome{K(Key::Home)};

// The scroll is cut back when the text gets shorter, so that no more than the caret's blank column
// follows it. In DeleteWhileScrolledPullsTextBack, End and four Lefts give caret 3 with scroll 3;
// deleting "de" leaves 5 characters, whose largest scroll is 5 - 4 = 1, so the box shows "bcfg"
// and the caret lands in column 3 - 1 = 2. By the same rule a box of 71 holds 70 characters
// unscrolled, and the 71st scrolls it by one.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEdit,
    testing::Values(
        EditCase{"TypeIntoEmpty", 5, "", Typed("abc"), "abc", 3, "abc", 3},
        EditCase{"TypeAtStartOfGivenText", 5, "abc", Typed("x"), "xabc", 1, "xabc", 1},
        EditCase{"TypeInMiddle", 5, "abc", Keys{K(Key::Right)} + Typed("x"), "axbc", 2, "axbc", 2},
        EditCase{"BackspaceBeforeCaret", 5, "abc",
                 Keys{K(Key::End), K(Key::Left), K(Key::Backspace)}, "ac", 1, "ac", 1},
        EditCase{"DeleteAtCaret", 5, "abc", Keys{K(Key::Right), K(Key::Delete)}, "ac", 1, "ac", 1},
        EditCase{"BackspaceAtStartDoesNothing", 5, "abc", Keys{K(Key::Backspace)}, "abc", 0, "abc",
                 0},
        EditCase{"DeleteAtEndDoesNothing", 5, "abc", Keys{K(Key::End), K(Key::Delete)}, "abc", 3,
                 "abc", 3},
        EditCase{"LeftStopsAtStart", 5, "abc", Repeat(Key::Left, 2), "abc", 0, "abc", 0},
        EditCase{"RightStopsAtEnd", 5, "abc", Repeat(Key::Right, 9), "abc", 3, "abc", 3},
        EditCase{"EditEmpty", 5, "",
                 Keys{K(Key::Backspace), K(Key::Delete), K(Key::Left), K(Key::Right), K(Key::Home),
                      K(Key::End)},
                 "", 0, "", 0},
        EditCase{"GlyphBytesAreCharacters", 5, "", Typed("\x01\x7f\xb0\xff"), "\x01\x7f\xb0\xff", 4,
                 "\x01\x7f\xb0\xff", 4},
        EditCase{"NulIsNotInserted", 5, "ab", kEnd + Typed(std::string_view("\0", 1)), "ab", 2,
                 "ab", 2},
        // Width 5: the caret stands at most in column 4, so a text of 5 or
        // more with the caret at its end shows its last 4 characters.
        EditCase{"FillingTheBoxScrollsOnTheLastColumn", 5, "", Typed("abcde"), "abcde", 5, "bcde",
                 4},
        EditCase{"TypingPastTheRightScrollsByOne", 5, "", Typed("abcdefg"), "abcdefg", 7, "defg",
                 4},
        EditCase{"HomeScrollsBackToStart", 5, "", Typed("abcdefg") + kHome, "abcdefg", 0, "abcde",
                 0},
        EditCase{"RightPastLastColumnScrollsByOne", 5, "abcdefg", Repeat(Key::Right, 5), "abcdefg",
                 5, "bcdef", 4},
        EditCase{"LeftInsideViewDoesNotScroll", 5, "abcdefg", kEnd + Repeat(Key::Left, 4),
                 "abcdefg", 3, "defg", 0},
        EditCase{"LeftPastFirstColumnScrollsByOne", 5, "abcdefg", kEnd + Repeat(Key::Left, 5),
                 "abcdefg", 2, "cdefg", 0},
        EditCase{"BackspaceAtScrolledEndPullsTextBack", 5, "abcdefg",
                 kEnd + Keys{K(Key::Backspace)}, "abcdef", 6, "cdef", 4},
        EditCase{"DeleteWhileScrolledPullsTextBack", 5, "abcdefg",
                 kEnd + Repeat(Key::Left, 4) + Repeat(Key::Delete, 2), "abcfg", 3, "bcfg", 2},
        EditCase{"BackspaceAtFirstColumnScrollsLeft", 5, "abcdefgh",
                 kEnd + Repeat(Key::Left, 4) + Keys{K(Key::Backspace)}, "abcefgh", 3, "efgh", 0},
        EditCase{"WidthOneFollowsCaret", 1, "abc", Repeat(Key::Right, 2), "abc", 2, "c", 0},
        EditCase{"LongestQuestionFitsWithoutScroll", 71, std::string(70, 'q'), kEnd,
                 std::string(70, 'q'), 70, std::string(70, 'q'), 70},
        EditCase{"OneMoreThanLongestQuestionScrolls", 71, std::string(70, 'q'), kEnd + Typed("!"),
                 std::string(70, 'q') + "!", 71, std::string(69, 'q') + "!", 70}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(TextField, LeavesOtherKeysToTheCaller) {
  for (Key key : {Key::Enter, Key::Escape, Key::Tab, Key::BackTab, Key::Up, Key::Down, Key::CtrlF4,
                  Key::AltSpace, Key::CtrlC}) {
    // A fresh field for each key, so that a change made by one cannot hide or cause a failure of
    // the next.
    TextField field(5, "abcdefg");
    // Starting from caret 7 and scroll 3 makes a stray reset to the start visible; from caret 0 it
    // would go unnoticed.
    field.Apply(K(Key::End));
    EXPECT_FALSE(field.Apply(K(key))) << key;
    EXPECT_EQ(field.text(), "abcdefg") << key;
    EXPECT_EQ(field.caret(), 7) << key;
    EXPECT_EQ(field.visible(), "defg") << key;
  }
}

// A full field still consumes a typed character, but drops it and leaves the caret where it was.
TEST(TextField, CapsTheLength) {
  TextField field(71, std::string(300, 'a'));
  EXPECT_EQ(field.text().size(), TextField::kMaxLength);
  field.Apply(K(Key::Home));
  EXPECT_TRUE(field.Apply(KeyEvent{Key::Char, 'b'}));
  EXPECT_EQ(field.text(), std::string(255, 'a'));
  EXPECT_EQ(field.caret(), 0);
  // At caret 0 Backspace removes nothing and Delete takes one character, so 254 remain and the
  // next 'b' fits again.
  field.Apply(K(Key::Backspace));
  field.Apply(K(Key::Delete));
  field.Apply(KeyEvent{Key::Char, 'b'});
  EXPECT_EQ(field.text(), "b" + std::string(254, 'a'));
}

// SetText after some keys: a different text starts over at its start; the
// same text, compared once cut to the cap, changes nothing.
TEST(TextField, SetText) {
  // The keys run before SetText, which then receives `set`; the remaining fields are the state
  // expected after it.
  struct Case {
    const char* name;
    int width;
    std::string start;
    Keys keys;
    std::string set;
    std::string text;
    int caret;
    std::string visible;
    int caret_column;
  };
  // Exactly as long as the cap, so longest + "a" is cut back to the text already held, and the
  // caret stays at 255.
  const std::string longest(255, 'a');
  const Case cases[] = {
      {"a different text resets caret and scroll", 5, "abcdefg", kEnd, "xyzxyzxyz", "xyzxyzxyz", 0,
       "xyzxy", 0},
      {"the same text changes nothing", 5, "abcdefg", kEnd + Keys{K(Key::Left)}, "abcdefg",
       "abcdefg", 6, "defg", 3},
      {"the same once cut to the cap", 5, longest, kEnd, longest + "a", longest, 255, "aaaa", 4},
      {"typing made it different", 71, "Press Answer", kEnd + Typed(" typed"), "Press Answer",
       "Press Answer", 0, "Press Answer", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField field(c.width, c.start);
    // What Apply returns is not checked here; TextFieldEdit does that for these keys.
    for (const KeyEvent& key : c.keys) field.Apply(key);
    field.SetText(c.set);
    EXPECT_EQ(field.text(), c.text);
    EXPECT_EQ(field.caret(), c.caret);
    EXPECT_EQ(field.visible(), c.visible);
    EXPECT_EQ(field.caret_column(), c.caret_column);
  }
}

// A click on a column of the visible part puts the caret on the character
// under it, or at the end of a text that stops before; it never scrolls.
TEST(TextField, ClickAt) {
  // The column counts from the left edge of the box and may lie outside it. Inside the visible
  // text the caret becomes scroll + column: column 2 with scroll 3 gives caret 5.
  struct Case {
    const char* name;
    int width;
    std::string start;
    Keys before;  // keys before the click
    int column;
    // Shows that scrolling waits for the next key: a click on column 4 of "abcde" leaves the view
    // alone, then typing X moves the caret to 5, which scrolls by one to "bcdXe".
    Keys after;  // keys after it
    std::string text;
    int caret;
    std::string visible;
    int caret_column;
  };
  // With the caret at the end, a box of 5 shows "defg" of "abcdefg" (scroll 3).
  const Case cases[] = {
      {"first column, scrolled", 5, "abcdefg", kEnd, 0, {}, "abcdefg", 3, "defg", 0},
      {"third column, scrolled", 5, "abcdefg", kEnd, 2, {}, "abcdefg", 5, "defg", 2},
      {"on the last character", 5, "abcdefg", kEnd, 3, {}, "abcdefg", 6, "defg", 3},
      {"on the blank past the end", 5, "abcdefg", kEnd, 4, {}, "abcdefg", 7, "defg", 4},
      {"right of the box", 5, "abcdefg", kEnd, 10, {}, "abcdefg", 7, "defg", 4},
      {"left of the box", 5, "abcdefg", kEnd, -1, {}, "abcdefg", 3, "defg", 0},
      {"inside a short text", 71, "ab", {}, 1, {}, "ab", 1, "ab", 1},
      {"past the end of a short text", 71, "ab", {}, 40, {}, "ab", 2, "ab", 2},
      {"the last column of a full box", 5, "abcdefg", {}, 4, {}, "abcdefg", 4, "abcde", 4},
      {"the last column of a full box, then typing",
       5,
       "abcdefg",
       {},
       4,
       Typed("X"),
       "abcdXefg",
       5,
       "bcdXe",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField field(c.width, c.start);
    for (const KeyEvent& key : c.before) field.Apply(key);
    field.ClickAt(c.column);
    for (const KeyEvent& key : c.after) field.Apply(key);
    EXPECT_EQ(field.text(), c.text);
    EXPECT_EQ(field.caret(), c.caret);
    EXPECT_EQ(field.visible(), c.visible);
    EXPECT_EQ(field.caret_column(), c.caret_column);
  }
}

}  // namespace
}  // namespace forms
