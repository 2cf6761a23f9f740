// The first screen of the program, drawn once: the picture that the README
// shows (docs/screen.txt, held to the running program by the README pictures
// test). The tests take it as it is and put in the texts, the caption and
// the focus of the moment; and the form's colours, one letter a cell.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

enum class Focus { Command1, Text1, Text2, Command2, Unknown };
std::ostream& operator<<(std::ostream& out, Focus focus);

// The form in one state of the cycle.
struct FormView {
  std::string question;  // Text1's text
  std::string text2;
  std::string caption = "Answer";  // Command1's
  Focus focus = Focus::Command1;
};

// The whole screen with the form in that state, one picture row per screen
// row (texts are cut at the width of their boxes).
std::vector<std::u32string> FormGlyphs(const FormView& view);

// The colours of the first screen, whatever the texts, one letter a cell:
// d desktop, f frame and buttons, t title, c client area, 1 Text1, 2 Text2,
// l Label1 (FormColourLetters).
std::vector<std::string> FormColours();

struct PcColours {
  int foreground = 0;
  int background = 0;
};
const std::map<char, PcColours>& FormColourLetters();

}  // namespace test_support
