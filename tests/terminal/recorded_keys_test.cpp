// The keys and mouse actions as real terminals sent them (recorded_keys.txt,
// made by tools/record-keys): each must decode to what it means, with the
// decoder set up from that terminal's own description as the backend sets it up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decoder_inputs.h"
#include "forms/terminal/input_decoder.h"
#include "forms/terminal/terminfo.h"
#include "tests/support/source_dir.h"

namespace {

using forms::Key;
using forms::MouseButton;
using namespace forms::terminal;
using namespace forms::terminal::decoder_inputs;

// What each recorded action means to the program.
const std::map<std::string, std::vector<Input>>& Meanings() {
  static const std::map<std::string, std::vector<Input>> meanings = {
      {"tab", {K(Key::Tab)}},
      {"shift+tab", {K(Key::BackTab)}},
      {"enter", {K(Key::Enter)}},
      {"keypad enter", {K(Key::Enter)}},
      {"space", {C(' ')}},
      {"escape", {K(Key::Escape)}},
      {"backspace", {K(Key::Backspace)}},
      {"delete", {K(Key::Delete)}},
      {"left", {K(Key::Left)}},
      {"right", {K(Key::Right)}},
      {"up", {K(Key::Up)}},
      {"down", {K(Key::Down)}},
      {"home", {K(Key::Home)}},
      {"end", {K(Key::End)}},
      {"ctrl+f4", {K(Key::CtrlF4)}},
      {"ctrl+f5", {K(Key::CtrlF5)}},
      {"ctrl+f7", {K(Key::CtrlF7)}},
      {"ctrl+f8", {K(Key::CtrlF8)}},
      {"ctrl+f9", {K(Key::CtrlF9)}},
      {"ctrl+f10", {K(Key::CtrlF10)}},
      {"alt+f4", {K(Key::AltF4)}},
      {"alt+space", {K(Key::AltSpace)}},
      {"alt+minus", {K(Key::AltMinus)}},
      {"ctrl+c", {K(Key::CtrlC)}},
      {"ctrl+z", {SuspendKey{}}},
      {"letter a", {C('a')}},
      {"letter shift+n", {C('N')}},
      {"e acute", {C(0x82)}},
      {"left click at 10,5",
       {M(Press, MouseButton::Left, 10, 5), M(Release, MouseButton::Left, 10, 5)}},
      {"left drag from 20,6 to 22,7",
       {M(Press, MouseButton::Left, 20, 6), M(Drag, MouseButton::Left, 22, 7),
        M(Release, MouseButton::Left, 22, 7)}},
      {"right click at 30,8",
       {M(Press, MouseButton::Right, 30, 8), M(Release, MouseButton::Right, 30, 8)}},
      {"wheel up at 30,8", {M(Press, MouseButton::WheelUp, 30, 8)}},
  };
  return meanings;
}

// Where a terminal as recorded sends something else, and what that means.
std::vector<Input> Meaning(const std::string& terminal, const std::string& locale,
                           const std::string& action) {
  // An 8-bit locale types plain ASCII only.
  if (locale == "8bit" && action == "e acute") return {};
  // PuTTY's default function keys ("ESC[n~") send Ctrl+F4 ... Ctrl+F10 as the
  // plain keys, which mean nothing here.
  if (terminal == "pterm" && action.starts_with("ctrl+f")) return {};
  // tmux passes on the release of the right button, not its press.
  if (terminal == "tmux" && action == "right click at 30,8")
    return {M(Release, MouseButton::Right, 30, 8)};
  return Meanings().at(action);
}

struct Row {
  std::string terminal, term, locale, action, bytes;
};

std::vector<Row> ReadTable() {
  const std::filesystem::path path = test_support::SourceDir() / "tests/terminal/recorded_keys.txt";
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row row;
    std::string hex;
    std::getline(fields, row.terminal, '\t');
    std::getline(fields, row.term, '\t');
    std::getline(fields, row.locale, '\t');
    std::getline(fields, row.action, '\t');
    std::getline(fields, hex);
    std::istringstream bytes(hex);
    for (int b; bytes >> std::hex >> b;) row.bytes += static_cast<char>(b);
    rows.push_back(row);
  }
  return rows;
}

std::vector<Input> Decode(const Row& row) {
  TerminalDescription d;
  std::string why_not;
  EXPECT_TRUE(ReadDescription(row.term.c_str(), -1, d, why_not)) << why_not;
  InputDecoder decoder(DecoderOptions(d, row.locale == "utf8"));
  return DecodePieces(decoder, {row.bytes});
}

TEST(RecordedKeys, EveryTerminalIsReadRight) {
  std::vector<Row> rows = ReadTable();
  std::set<std::string> terminals;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.terminal + " (TERM=" + row.term + "): " + row.action);
    terminals.insert(row.terminal);
    ASSERT_TRUE(Meanings().contains(row.action));
    EXPECT_EQ(Decode(row), Meaning(row.terminal, row.locale, row.action));
  }
  // Every terminal the recording covers, and every action for the X terminals.
  EXPECT_EQ(terminals.size(), 10u);
  EXPECT_GE(rows.size(), 9 * Meanings().size());
}

}  // namespace
