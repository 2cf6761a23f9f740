// The renderer run in this process, on the terminal's own description.
#include "bench/drawn_afresh.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "forms/display.h"
#include "forms/terminal/terminfo.h"
#include "forms/terminal/tty.h"

namespace bench {
namespace {

// Our environment made the program's for what the description and the
// locale depend on: the program is started with only PATH, HOME and `env`.
void TakeEnvironment(const std::vector<std::string>& env) {
  // Cleared first, so that a variable missing from `env` is unset here too, not inherited from our
  // own environment.
  for (const char* name : {"TERM", "TMUX", "STY", "COLORTERM", "LC_ALL", "LC_CTYPE", "LANG"})
    unsetenv(name);
  for (const std::string& setting : env) {
    std::size_t equals = setting.find('=');
    // Only the first '=' splits: "A=b=c" sets A to "b=c". A setting without one is skipped.
    if (equals != std::string::npos)
      setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
  }
}

}  // namespace

std::optional<forms::Grid> GridShown(const test_support::VirtualScreen& screen) {
  forms::Grid grid(std::min(screen.rows(), forms::Grid::kRows));
  for (int row = 0; row < grid.rows(); ++row) {
    for (int col = 0; col < std::min(screen.cols(), forms::Grid::kColumns); ++col) {
      test_support::ScreenCell cell = screen.cell(col, row);
      // Tested before the casts below, since -1 as a std::uint8_t would become 255 and pass for a
      // real character. One such cell gives up the whole grid.
      if (cell.cp437 < 0 || cell.colours.fg < 0 || cell.colours.bg < 0) return std::nullopt;
      grid.at(col, row) =
          forms::Cell{static_cast<std::uint8_t>(cell.cp437),
                      forms::MakeAttr(static_cast<forms::PcColour>(cell.colours.bg),
                                      static_cast<forms::PcColour>(cell.colours.fg))};
    }
  }
  return grid;
}

std::string DrawAfresh(const forms::Grid& grid, forms::Point parked,
                       const std::vector<std::string>& env, forms::terminal::RepeatProof proof,
                       std::string& why_not) {
  // Must come before TERM is looked up below. It changes the environment of this whole process,
  // and nothing puts the old values back afterwards.
  TakeEnvironment(env);
  forms::terminal::TerminalDescription description;
  if (!forms::terminal::ReadDescription(std::getenv("TERM"), -1, description, why_not)) return {};
  forms::terminal::Renderer renderer(description.caps, forms::terminal::Utf8Locale(),
                                     forms::Grid::kColumns, grid.rows());
  // Set before Render, so that the one frame drawn here is already made under `proof`.
  renderer.SetRepeatProof(proof);
  return renderer.Render(grid, forms::Cursor{parked, false, parked});
}

}  // namespace bench
