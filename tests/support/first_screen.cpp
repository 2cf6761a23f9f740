// The first screen from docs/screen.txt, with the state of the moment put in.
#include "tests/support/first_screen.h"

#include <stdexcept>

#include "program/controls.h"
#include "tests/support/form_places.h"
#include "tests/support/glyphs.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/source_dir.h"

namespace test_support {
namespace {

// docs/screen.txt: the first screen with a question, the start prompt and
// the focus on Command1.
const std::vector<std::u32string>& FirstScreen() {
  // The lambda runs on the first call, so the picture is read and checked once and later calls
  // share the rows. If it throws, the static stays uninitialised and the next call reads the file
  // again.
  static const std::vector<std::u32string> rows = [] {
    const std::filesystem::path picture = SourceDir() / "docs/screen.txt";
    std::string text = ReadBytes(picture);
    std::vector<std::u32string> out;
    // A final newline leaves `at` on text.size() and ends the loop, so no empty row is added for
    // it.
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      out.push_back(Decode(std::string_view(text).substr(at, end - at)));
      at = end + 1;
    }
    // Counted after decoding, so 80 means characters, not bytes. Fill and FormGlyphs index the
    // rows unchecked and rely on this size.
    bool whole = out.size() == 25;
    for (const std::u32string& row : out) whole = whole && row.size() == 80;
    if (!whole) throw std::runtime_error(picture.string() + " is no 80 x 25 screen");
    return out;
  }();
  return rows;
}

// Fills what lies inside a control's border with blanks, then with `text`
// from `offset` on, cut at the width.
void Fill(std::vector<std::u32string>& rows, std::uint8_t control, int offset,
          const std::string& text) {
  forms::Rect inside = InsideOf(control);
  // Blanking the whole width first keeps the tail of a longer text in the picture from showing
  // behind a shorter one.
  for (int col = inside.col; col <= inside.right(); ++col) rows[inside.row][col] = U' ';
  std::u32string codes = Decode(text);
  // With an inside width of 13 and an offset of 3, at most 10 characters are written, so the right
  // border stays whole.
  for (std::size_t i = 0; i < codes.size() && offset + static_cast<int>(i) < inside.width; ++i)
    rows[inside.row][inside.col + offset + i] = codes[i];
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Focus focus) {
  switch (focus) {
    case Focus::Command1:
      return out << "Command1";
    case Focus::Text1:
      return out << "Text1";
    case Focus::Text2:
      return out << "Text2";
    case Focus::Command2:
      return out << "Command2";
    case Focus::Unknown:
      break;
  }
  return out << "no control";
}

std::vector<std::u32string> FormGlyphs(const FormView& view) {
  // A copy, since FirstScreen hands out the one shared picture and the edits below must not reach
  // the next caller.
  std::vector<std::u32string> rows = FirstScreen();
  Fill(rows, Text1, 0, view.question);
  Fill(rows, Text2, 0, view.text2);
  // A caption shorter than the face is centred, the odd blank to the right.
  int face = InsideOf(Command1).width;
  // Counted in characters, as Fill places them; a byte count would push a caption with non-ASCII
  // letters to the left.
  int length = static_cast<int>(Decode(view.caption).size());
  // With a face of 11 and a caption of 6 the offset is (11 - 6 + 1) / 2 = 3: three blanks before
  // the text, two after. A caption as long as the face or longer starts at 0 and Fill cuts it.
  Fill(rows, Command1, length < face ? (face - length + 1) / 2 : 0, view.caption);
  // Both buttons are redrawn because the picture already has the marks on Command1. With the focus
  // on a text box or Unknown neither matches, and both get plain borders.
  for (auto [button, focus] : {std::pair{Command1, Focus::Command1}, {Command2, Focus::Command2}}) {
    forms::Rect box = PlaceOf(button);
    forms::Point mark = box.middle_left();
    rows[mark.row][mark.col] = view.focus == focus ? U'►' : U'│';
    rows[mark.row][box.right()] = view.focus == focus ? U'◄' : U'│';
  }
  return rows;
}

// Indexed by row and column like the result of FormGlyphs. The rows are written out, not worked
// out from JestpaneControls, so a control that moves has to be moved here by hand, and a new
// letter needs an entry in FormColourLetters.
std::vector<std::string> FormColours() {
  return {
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
      "dffffttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttfffffffdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
      "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
      "df1111111111111111111111111111111111111111111111111111111111111111111111111fdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
      "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
      "df2222222222222222222222222222222222222222222222222222222222222222222222222fdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
      "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
      "dfcccccccffffffffffffffccccccccccccfffffffffffffcccccccccccccccccccccccccccfdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "dfcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccfdddd",
      "dfccccccccccccccccccccccclllllllllllllllllllllllllllllcccccccccccccccccccccfdddd",
      "dfffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffdddd",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
      "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
  };
}

// Each pair is foreground, then background; d and f are the same two numbers swapped.
const std::map<char, PcColours>& FormColourLetters() {
  static const std::map<char, PcColours> letters = {
      {'d', {7, 0}},  {'f', {0, 7}},  {'t', {15, 0}}, {'c', {9, 11}},
      {'1', {1, 14}}, {'2', {4, 14}}, {'l', {3, 11}},
  };
  return letters;
}

}  // namespace test_support
