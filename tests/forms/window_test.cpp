// The window states and the commands each offers.
#include "forms/window.h"

#include <gtest/gtest.h>

#include "forms/window_menu.h"

namespace forms {
namespace {

constexpr Rect kScreen{0, 0, 80, 25};
constexpr Rect kShortScreen{0, 0, 80, 24};

ControlDesc MainFormDesc() {
  ControlDesc d;
  d.kind = ControlKind::Form;
  d.top = 2;
  d.left = 1;
  d.height = 19;
  d.width = 75;
  return d;
}

std::string Offered(const Window& window) {
  std::string offered;
  for (int i = 0; i < kWindowCommandCount; ++i) {
    auto command = static_cast<WindowCommand>(i);
    if (window.Offers(command)) offered += std::string(ItemText(command)) + " ";
  }
  return offered;
}

TEST(Window, OfferedCommandsPerState) {
  struct Case {
    WindowState state;
    BorderStyle border;
    std::string offered;
  };
  const Case cases[] = {
      {WindowState::Normal, BorderStyle::SizableSingle, "&Move &Size Mi&nimize Ma&ximize &Close "},
      {WindowState::Minimized, BorderStyle::SizableSingle, "&Restore &Move Ma&ximize &Close "},
      {WindowState::Maximized, BorderStyle::SizableSingle, "&Restore Mi&nimize &Close "},
      {WindowState::Normal, BorderStyle::FixedSingle, "&Move Mi&nimize Ma&ximize &Close "},
  };
  for (const Case& c : cases) {
    ControlDesc desc = MainFormDesc();
    desc.window_state = c.state;
    desc.border = c.border;
    EXPECT_EQ(Offered(Window(desc, kScreen)), c.offered) << static_cast<int>(c.state);
  }
}

TEST(Window, RestoreBringsBackWhatWasBefore) {
  Window window(MainFormDesc(), kScreen);
  const Rect normal{1, 2, 75, 19};
  window.Maximize();
  EXPECT_EQ(window.frame(), (Rect{0, 0, 80, 25}));
  window.Minimize();
  EXPECT_EQ(window.state(), WindowState::Minimized);
  window.Restore();  // back to maximized, as it was before minimizing
  EXPECT_EQ(window.state(), WindowState::Maximized);
  window.Restore();
  EXPECT_EQ(window.state(), WindowState::Normal);
  EXPECT_EQ(window.frame(), normal);
  window.Minimize();
  window.Restore();
  EXPECT_EQ(window.state(), WindowState::Normal);
  EXPECT_EQ(window.frame(), normal);
  window.Restore();  // not offered in the normal state: nothing
  EXPECT_EQ(window.state(), WindowState::Normal);
}

TEST(Window, IconSitsBottomLeftAroundTheTrimmedCaption) {
  Window window(MainFormDesc(), kScreen);
  EXPECT_EQ(window.Icon("   Gigglewhistleborne   "), (Rect{0, 22, 20, 3}));
  window.MoveIcon(-5, 9, "Gigglewhistleborne");  // kept on the screen
  EXPECT_EQ(window.Icon("Gigglewhistleborne"), (Rect{0, 22, 20, 3}));
  window.MoveIcon(70, -30, "Gigglewhistleborne");
  EXPECT_EQ(window.Icon("Gigglewhistleborne"), (Rect{60, 0, 20, 3}));
}

// 25 rows to 24 and back: a maximized form and an icon never moved follow
// the screen; a frame and a moved icon come up only as far as they must.
TEST(Window, FollowsTheScreensRows) {
  Window window(MainFormDesc(), kScreen);
  window.Maximize();
  window.set_screen(kShortScreen);
  EXPECT_EQ(window.frame(), kShortScreen);
  window.set_screen(kScreen);
  EXPECT_EQ(window.frame(), kScreen);
  window.Restore();
  EXPECT_EQ(window.frame(), (Rect{1, 2, 75, 19}));
  window.set_screen(kShortScreen);
  EXPECT_EQ(window.frame(), (Rect{1, 2, 75, 19}));  // it fits: it stays

  window.set_normal({1, 24, 75, 19});  // moved down to the last row of 25
  window.set_screen(kShortScreen);
  EXPECT_EQ(window.frame(), (Rect{1, 23, 75, 19}));
  window.set_screen(kScreen);
  EXPECT_EQ(window.frame(), (Rect{1, 23, 75, 19}));

  window.Minimize();
  const std::string_view caption = "Gigglewhistleborne";
  EXPECT_EQ(window.Icon(caption), (Rect{0, 22, 20, 3}));
  window.set_screen(kShortScreen);
  EXPECT_EQ(window.Icon(caption), (Rect{0, 21, 20, 3}));
  window.set_screen(kScreen);
  EXPECT_EQ(window.Icon(caption), (Rect{0, 22, 20, 3}));
  window.MoveIcon(5, 0, caption);
  window.set_screen(kShortScreen);
  EXPECT_EQ(window.Icon(caption), (Rect{5, 21, 20, 3}));
  window.MoveIcon(0, 5, caption);  // the last rows of 24
  EXPECT_EQ(window.Icon(caption), (Rect{5, 21, 20, 3}));
  window.set_screen(kScreen);
  EXPECT_EQ(window.Icon(caption), (Rect{5, 21, 20, 3}));
}

// What the menu shows beside an item is the key that runs the item's
// command; no key that the menu does not show runs a command.
TEST(WindowMenu, TheKeyShownBesideAnItemRunsItsCommand) {
  int keys_with_a_command = 0;
  for (int code = 0; code < 256; ++code) {
    const auto key = static_cast<Key>(code);
    if (KeyName(key).empty()) continue;  // no key
    std::optional<WindowCommand> shown_beside;
    for (int i = 0; i < kWindowCommandCount; ++i) {
      const auto command = static_cast<WindowCommand>(i);
      std::string shown(ItemKeyName(command));  // "Ctrl+F9" names Key::CtrlF9
      std::erase(shown, '+');
      if (shown == KeyName(key)) shown_beside = command;
    }
    EXPECT_EQ(CommandOfKey(key), shown_beside) << key;
    keys_with_a_command += shown_beside.has_value();
  }
  EXPECT_EQ(keys_with_a_command, kWindowCommandCount) << "each item shows a key of its own";
}

}  // namespace
}  // namespace forms
