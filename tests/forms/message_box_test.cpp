// The modal message box: its geometry, its look, and how it closes.
#include "forms/message_box.h"

#include <gtest/gtest.h>

#include "forms/draw.h"
#include "picture.h"
#include "test_form.h"

namespace forms::testing {
namespace {

constexpr std::string_view kMissingFile = "BLONDES.fil not found. Must be in this directory";

TEST(MessageBox, Geometry) {
  const std::string too_wide(90, 'x');
  std::string many_lines;
  for (int i = 0; i < 20; ++i) many_lines += "line\n";
  struct Case {
    std::string_view text;
    int screen_rows;
    Rect box;
    Point text_at;
    Rect ok;
  };
  const Case cases[] = {
      {kMissingFile, 25, {14, 8, 52, 8}, {16, 10}, {35, 12, 10, 3}},
      {"Hi", 25, {33, 8, 14, 8}, {35, 10}, {35, 12, 10, 3}},              // the width-14 minimum
      {"1234567890", 25, {33, 8, 14, 8}, {35, 10}, {35, 12, 10, 3}},      // exactly 14
      {"12345678901", 25, {33, 8, 15, 8}, {35, 10}, {35, 12, 10, 3}},     // 15: 40 - 15 / 2
      {"one\ntwo lines", 25, {33, 8, 14, 9}, {35, 10}, {35, 13, 10, 3}},  // lines + 7 rows
      {too_wide, 25, {0, 8, 80, 8}, {2, 10}, {35, 12, 10, 3}},
      {many_lines, 25, {33, 0, 14, 25}, {35, 2}, {35, 21, 10, 3}},  // as many lines as fit
      // On 24 rows: (24 - 7 - lines) / 2.
      {kMissingFile, 24, {14, 8, 52, 8}, {16, 10}, {35, 12, 10, 3}},
      {"one\ntwo lines", 24, {33, 7, 14, 9}, {35, 9}, {35, 12, 10, 3}},
      {many_lines, 24, {33, 0, 14, 24}, {35, 2}, {35, 20, 10, 3}},
  };
  for (const Case& c : cases) {
    MessageBoxLayout layout = LayOutMessageBox(c.text, c.screen_rows);
    SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.screen_rows) + " rows");
    EXPECT_EQ(layout.box, c.box);
    EXPECT_EQ(layout.text, c.text_at);
    EXPECT_EQ(layout.ok, c.ok);
  }
}

// A form whose load event shows the missing-file message and then ends.
TestForm MissingFileForm() {
  TestForm form = MainLikeForm();
  form.events[0].procedure = [] {
    Trace().push_back("box returned " + std::to_string(MsgBox(kMissingFile)));
    EndProgram();
  };
  return form;
}

TEST(MessageBox, DuringLoadItIsTheOnlyWindowOnTheDesktop) {
  ScriptedDisplay display;
  std::string seen;
  Cursor cursor;
  display.Then([&](auto& d) {
    seen = Picture(d.screen());
    cursor = d.cursor();
  });
  display.Key(Key::Enter);
  EXPECT_EQ(RunForm(MissingFileForm(), display), 0);
  EXPECT_EQ(Trace(), std::vector<std::string>{"box returned 1"});
  const std::string desktop(80, ':');
  std::string expected;
  for (int i = 0; i < 8; ++i) expected += desktop + "\n";
  const std::string left(14, ':'), right(14, ':');
  expected += left + "+[=]" + std::string(47, '-') + "+" + right + "\n";
  expected += left + "|" + std::string(50, ' ') + "|" + right + "\n";
  expected += left + "| " + std::string(kMissingFile) + " |" + right + "\n";
  expected += left + "|" + std::string(50, ' ') + "|" + right + "\n";
  expected +=
      left + "|" + std::string(20, ' ') + "+--------+" + std::string(20, ' ') + "|" + right + "\n";
  expected +=
      left + "|" + std::string(20, ' ') + ">   OK   <" + std::string(20, ' ') + "|" + right + "\n";
  expected +=
      left + "|" + std::string(20, ' ') + "+--------+" + std::string(20, ' ') + "|" + right + "\n";
  expected += left + "+" + std::string(50, '-') + "+" + right + "\n";
  for (int i = 0; i < 9; ++i) expected += desktop + "\n";
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(cursor.visible);
  EXPECT_EQ(cursor.rest, (Point{35, 13}));  // on OK's focus mark, where it cannot be hidden
  // The box is black on light grey throughout.
  EXPECT_EQ(AttrPicture(display.frames().front().grid, {{0x70, 'F'}}, {14, 8, 52, 8}), [] {
    std::string all;
    for (int i = 0; i < 8; ++i) all += std::string(52, 'F') + "\n";
    return all;
  }());
  // Closed, the box leaves the desktop alone; the form was never shown and
  // the screen is kept as it is.
  EXPECT_EQ(Picture(display.screen()), [&] {
    std::string all;
    for (int i = 0; i < 25; ++i) all += desktop + "\n";
    return all;
  }());
  EXPECT_EQ(display.ending(), Ending::Kept);
}

TEST(MessageBox, ClosesByEachOfItsWaysAndNoOther) {
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> script;
    bool closed;
  };
  const Case cases[] = {
      {"Enter", [](auto& d) { d.Key(Key::Enter); }, true},
      {"Space", [](auto& d) { d.Char(' '); }, true},
      {"Esc", [](auto& d) { d.Key(Key::Escape); }, true},
      {"click on OK", [](auto& d) { d.Click(39, 13); }, true},
      {"press on OK, release off it", [](auto& d) { d.Press(39, 13).Release(20, 13); }, false},
      {"press off OK, release on it", [](auto& d) { d.Press(20, 13).Release(39, 13); }, false},
      {"window menu's Close by mouse",
       [](auto& d) {
         d.Click(16, 8)
             .Then([](auto& d) {
               EXPECT_EQ(Picture(d.screen(), {15, 9, 23, 8}).substr(24 * 6, 24),
                         "| Close       Ctrl+F4 |\n");
             })
             .Click(20, 15);
       },
       true},
      {"window menu's Close by its letter", [](auto& d) { d.Key(Key::AltSpace).Char('c'); }, true},
      {"window menu's greyed Move", [](auto& d) { d.Key(Key::AltSpace).Char('m'); }, false},
      {"window menu closed by Esc", [](auto& d) { d.Key(Key::AltMinus).Key(Key::Escape); }, false},
      {"Ctrl+F4", [](auto& d) { d.Key(Key::CtrlF4); }, true},
      {"other keys", [](auto& d) { d.Key(Key::Tab).Char('x').Key(Key::AltF4).Key(Key::CtrlF9); },
       false},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    c.script(display);
    int status = RunForm(MissingFileForm(), display);
    EXPECT_EQ(status, c.closed ? 0 : 129) << c.name;
    EXPECT_EQ(Trace().size(), c.closed ? 1u : 0u) << c.name;
  }
}

// OK is pressed as a form's button is: drawn pressed while the mouse holds
// it and the pointer is on it, clicked only by a release on it.
TEST(MessageBox, OkLooksPressedWhileTheMouseHoldsItOnIt) {
  const Rect ok{35, 12, 10, 3};
  auto look = [&](const ScriptedDisplay& d) {
    std::string attrs = AttrPicture(d.screen(), {{0x70, 'F'}, {0x07, 'P'}}, ok);
    if (attrs == "FFFFFFFFFF\nFFFFFFFFFF\nFFFFFFFFFF\n") return std::string("up");
    if (attrs == "PPPPPPPPPP\nPPPPPPPPPP\nPPPPPPPPPP\n") return std::string("pressed");
    return attrs;
  };
  std::vector<std::string> seen;
  auto record = [&](const ScriptedDisplay& d) { seen.push_back(look(d)); };
  ScriptedDisplay display;
  display.Then(record)
      .Press(39, 13)
      .Then(record)
      .Drag(20, 13)  // off OK
      .Then(record)
      .Drag(44, 14)  // back, on its corner
      .Then(record)
      .Release(44, 14);
  EXPECT_EQ(RunForm(MissingFileForm(), display), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"up", "pressed", "up", "pressed"}));
}

// The run may end while a procedure waits in the box: the procedure goes
// no further, and the run ends as it would anywhere else.
TEST(MessageBox, TheRunEndingWhileItIsOpenLeavesTheProcedure) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] {
    MsgBox("Hi");
    Trace().push_back("after the box");
  };
  struct Case {
    std::string name;
    std::function<void(ScriptedDisplay&)> end;
    int status;
    Ending ending;
  };
  const Case cases[] = {
      {"Ctrl+C", [](auto& d) { d.Key(Key::CtrlC); }, 130, Ending::Interrupted},
      {"input gone", [](auto&) {}, 129, Ending::Kept},
      {"Ctrl+C in the box's menu", [](auto& d) { d.Key(Key::AltSpace).Key(Key::CtrlC); }, 130,
       Ending::Interrupted},
  };
  for (const Case& c : cases) {
    ScriptedDisplay display;
    display.Key(Key::Enter);
    c.end(display);
    EXPECT_EQ(RunForm(form, display), c.status) << c.name;
    EXPECT_EQ(Trace(), (std::vector<std::string>{"load"})) << c.name;
    EXPECT_EQ(display.ending(), c.ending) << c.name;
    EXPECT_EQ(display.finish_calls(), 1) << c.name;
  }
}

// The box lays itself out anew when the screen changes under it: it is
// drawn, rests the cursor and takes clicks where it stands now.
TEST(MessageBox, AnOpenBoxFollowsTheScreensRows) {
  TestForm form = MainLikeForm();
  form.events[0].procedure = [] {
    Trace().push_back("box returned " + std::to_string(MsgBox("one\ntwo lines")));
  };
  auto top = [](const ScriptedDisplay& d) {
    for (int row = 0; row < d.screen().rows(); ++row)
      if (d.screen().at(33, row).ch == 0xDA) return row;
    return -1;
  };
  ScriptedDisplay display;
  display.Then([&](const auto& d) { EXPECT_EQ(top(d), 8); })
      .Rows(24)
      .Then([&](const auto& d) {
        EXPECT_EQ(top(d), 7);
        EXPECT_EQ(d.cursor().rest, (Point{35, 13}));
      })
      .Click(39, 15)  // OK's bottom row on 25 rows, the box's bottom border on 24
      .Then([&](const auto& d) { EXPECT_EQ(top(d), 7) << "a click on OK's old place"; })
      .Click(39, 12);  // OK's top row on 24 rows
  EXPECT_EQ(RunForm(form, display), 129);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"box returned 1"}));
}

// A modal opening over the box lets go of OK, as it lets go of a form's
// button: a release on OK after the menu clicks nothing.
TEST(MessageBox, TheMenuOverItLetsGoOfOk) {
  ScriptedDisplay display;
  display.Press(39, 13)
      .Then([](const auto& d) { EXPECT_EQ(d.screen().at(39, 13).attr, kPressedAttr); })
      .Key(Key::AltSpace)
      .Key(Key::Escape)
      .Then([](const auto& d) { EXPECT_EQ(d.screen().at(39, 13).attr, kFrameAttr); });
  display.Release(39, 13);
  EXPECT_EQ(RunForm(MissingFileForm(), display), 129);
  EXPECT_TRUE(Trace().empty());
}

TEST(MessageBox, OverTheShownFormRestoresItWhenClosed) {
  TestForm form = MainLikeForm();
  form.events[2].procedure = [] { MsgBox("Hi"); };
  ScriptedDisplay display;
  std::string before, during;
  display.Then([&](auto& d) { before = Picture(d.screen()); })
      .Key(Key::Enter)
      .Then([&](auto& d) {
        during = Picture(d.screen(), {33, 8, 14, 8});
      })
      .Key(Key::Enter);
  RunForm(form, display);
  EXPECT_EQ(during.substr(0, 15), "+[=]---------+\n");
  EXPECT_EQ(Picture(display.screen()), before);
}

}  // namespace
}  // namespace forms::testing
