// The display on a real terminal: raw mode, one write per frame, input asleep in poll().
#include "forms/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "forms/terminal/input_decoder.h"
#include "forms/terminal/renderer.h"
#include "forms/terminal/screen_size.h"
#include "forms/terminal/terminal_probe.h"
#include "forms/terminal/terminfo.h"
#include "forms/terminal/tty.h"
#include "forms/terminal/tty_signals.h"

namespace forms::terminal {
namespace {

// Press, release and drag reports (1000, 1002) in the SGR form (1006).
constexpr std::string_view kMouseOn = "\033[?1000h\033[?1002h\033[?1006h";
constexpr std::string_view kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";

// The kind GNU screen gives when asked what it is (secondary device
// attributes), even across ssh. It erases in the terminal's own colours
// unless told otherwise (defbce), whatever TERM says. Before version 5 it
// holds a lone Esc typed at the keyboard, for as long as no other key
// follows, whenever the program in its window has mouse reports on: it waits
// for the rest of a mouse report, and its maptimeout does not end that wait.
constexpr int kGnuScreen = 83;
constexpr int kScreenWithEscWait = 50000;  // screen's version number for 5.0

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(const TerminalOptions& options, TerminalDescription description, bool utf8)
      : options_(options),
        description_(std::move(description)),
        // The screen's size until Start reads the terminal's, before the first frame.
        renderer_(description_.caps, utf8, Grid::kColumns, Grid::kRows),
        decoder_(DecoderOptions(description_, utf8)),
        // What the terminal is matters where it may be GNU screen: for the
        // mouse, and for erasing in colour.
        probe_(description_.caps, utf8, description_.mouse || description_.caps.erase_in_colour),
        utf8_(utf8) {
    enter_ = description_.keypad_on;
    if (description_.mouse) enter_ += kMouseOn;
    enter_ += description_.paste_on;
    leave_ = description_.caps.attributes_off;
    if (description_.mouse) leave_ += kMouseOff;
    leave_ += description_.paste_off;
    leave_ += description_.keypad_off;
    leave_ += description_.caps.show_cursor;
    // Asking the size changes nothing on the screen; the runtime needs the
    // screen's rows before it draws anything.
    UpdateSize();
    resize_due_ = false;
  }

  ~TerminalDisplay() override {
    if (started_ && !finished_) Finish(Ending::Kept, {});
  }

  int ScreenRows() const override { return screen_rows_; }

  void Present(const Grid& grid, const Cursor& cursor) override {
    if (finished_) return;
    std::string out;
    if (!started_) out = Start();
    grid_ = grid;
    cursor_ = cursor;
    out += Frame();
    WriteAll(options_.output_fd, out);
  }

  Event NextEvent() override {
    for (;;) {
      if (hung_up_ && !ahead_) return HangupEvent{};
      HandlePending();
      if (resize_due_) {
        resize_due_ = false;
        return ResizeEvent{};
      }
      std::optional<terminal::Input> input = std::exchange(ahead_, std::nullopt);
      if (!input) input = Take();
      if (input) {
        if (std::holds_alternative<terminal::SuspendKey>(*input)) {
          if (started_ && !finished_) terminal::signals::SuspendSelf();
          continue;
        }
        return std::get<Event>(*input);
      }
      Read(WaitMs());
    }
  }

  // Whatever has come already is decoded here, and its first event kept for
  // NextEvent: so a paste or a storm of keys is taken before it is drawn.
  bool InputWaiting() override {
    if (resize_due_) return true;
    while (!ahead_ && !hung_up_) {
      ahead_ = Take();
      if (!ahead_ && !Read(0)) return false;
    }
    return true;
  }

  void Finish(Ending ending, std::string_view report) override {
    if (finished_) return;
    std::fflush(stdout);  // whatever others wrote comes first
    std::string out;
    if (started_) {
      // Signals stay deliverable: should the terminal stop reading, this
      // write may wait for ever, and a signal must still end the program.
      out = description_.caps.attributes_off;
      if (ending == Ending::Cleared || ending == Ending::Interrupted) {
        if (!description_.caps.erase_all.empty()) {
          out += description_.caps.erase_all;
        } else {
          out += terminal::Expand(description_.caps.move, 0, 0);
          out += description_.caps.erase_rest;
        }
      }
      if (ending == Ending::Report) {
        // A cursor that cannot be hidden rested elsewhere: the report goes
        // where it would stand.
        if (description_.caps.hide_cursor.empty() && !cursor_.visible && columns_ > 0 && rows_ > 0)
          out += terminal::Expand(description_.caps.move, std::clamp(cursor_.at.row, 0, rows_ - 1),
                                  std::clamp(cursor_.at.col, 0, columns_ - 1));
        out += ReportLine(report);
      }
      out += leave_;
      WriteAll(options_.output_fd, out);
      GiveBackInput();
      if (options_.handle_signals) terminal::signals::Uninstall();
    } else if (ending == Ending::Report) {
      WriteAll(options_.output_fd, ReportLine(report));
    }
    finished_ = true;
  }

 private:
  // Takes the terminal over; the returned bytes go before the first frame.
  std::string Start() {
    started_ = true;
    tcgetattr(options_.input_fd, &saved_);
    raw_ = RawModes(saved_);
    if (options_.handle_signals) {
      terminal::signals::SetLeaveBytes(leave_);
      terminal::signals::Install({options_.input_fd, options_.output_fd, saved_, raw_, enter_});
    }
    tcsetattr(options_.input_fd, TCSADRAIN, &raw_);
    UpdateSize();  // the size may have changed before the handlers were there
    std::string questions = probe_.Questions(columns_, rows_);
    if (!questions.empty()) decoder_.ExpectAnswers(InputDecoder::Clock::now() + kAnswerWait);
    return enter_ + questions;
  }

  // Input that the program did not read is dropped, never left to the shell:
  // keys typed ahead, a click's release behind the press that ended the
  // program. The order leaves the least behind: the leave bytes, mouse
  // reports off among them, are written first, so that the terminal sends
  // no more reports once it has read them; the drain waits until it has
  // them; then the input goes, while raw mode still keeps whatever arrives
  // meanwhile from being echoed; the modes come back last. (A report that
  // the terminal sent before it read the leave bytes and that is still on
  // its way cannot be told from typing meant for the shell.) TCSAFLUSH will
  // not do: it drops only what the line discipline holds, and on a
  // pseudo-terminal the rest of a burst, queued in the kernel behind it,
  // would follow into the shell.
  void GiveBackInput() {
    tcdrain(options_.output_fd);
    tcflush(options_.input_fd, TCIFLUSH);
    tcsetattr(options_.input_fd, TCSANOW, &saved_);
  }

  // The bytes that bring the terminal up to date: the frame, or while the
  // terminal is too small for it, the notice that says so (once per size).
  std::string Frame() {
    if (terminal::TooSmall(columns_, rows_)) {
      if (notice_shown_) return {};
      notice_shown_ = true;
      renderer_.Invalidate();  // the notice replaced whatever was shown
      return terminal::SizeNotice(description_.caps, columns_, rows_);
    }
    return renderer_.Render(grid_, cursor_);
  }

  // A line end, the report as plain text, a line end.
  static std::string ReportLine(std::string_view report) {
    std::string out = "\r\n";
    for (char c : report) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out + "\r\n";
  }

  void UpdateSize() {
    winsize size{};
    int columns = 0, rows = 0;
    for (int fd : {options_.output_fd, options_.input_fd}) {
      if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
        break;
      }
    }
    if (columns == 0) {
      columns = description_.size_columns > 0 ? description_.size_columns : 80;
      rows = description_.size_rows > 0 ? description_.size_rows : 24;
    }
    columns_ = columns;
    rows_ = rows;
    renderer_.Resize(columns, rows);
    notice_shown_ = false;
    if (int screen_rows = terminal::ScreenRowsFor(rows); screen_rows != screen_rows_) {
      screen_rows_ = screen_rows;
      resize_due_ = true;
    }
  }

  // A resize or a continue after a stop: draw everything again at once.
  void HandlePending() {
    if (!options_.handle_signals || !started_ || finished_ || !woken_) return;
    woken_ = false;  // a read of the wake-up pipe per event would cost a paste dear
    terminal::signals::Pending pending = terminal::signals::TakePending();
    if (!pending.resized && !pending.continued) return;
    std::string out;
    if (pending.continued) {
      tcsetattr(options_.input_fd, TCSADRAIN, &raw_);
      out += enter_;
      if (mouse_off_) out += kMouseOff;
      renderer_.Invalidate();
      notice_shown_ = false;
    }
    // While the program was stopped the terminal may have changed its size,
    // and the shell, in the foreground then, got the resize signal.
    if (pending.resized || pending.continued) UpdateSize();
    // When the screen's rows changed, the runtime draws the new screen as
    // soon as it takes the ResizeEvent: the old one is not worth sending.
    if (!resize_due_ || terminal::TooSmall(columns_, rows_)) out += Frame();
    WriteAll(options_.output_fd, out);
  }

  // The next input the decoder makes; the terminal's answers are taken here.
  std::optional<terminal::Input> Take() {
    for (;;) {
      std::optional<terminal::Input> input = decoder_.Next(InputDecoder::Clock::now());
      if (!input) return std::nullopt;
      if (const auto* id = std::get_if<terminal::TerminalId>(&*input)) {
        Identified(*id);
        continue;
      }
      if (const auto* report = std::get_if<terminal::CursorReport>(&*input)) {
        if (probe_.Take(*report)) renderer_.SetRepeatProof(probe_.proof());
        continue;
      }
      // While the notice stands in for the picture, a click would land on
      // a control the user cannot see.
      if (const Event* event = std::get_if<Event>(&*input);
          event && std::holds_alternative<MouseEvent>(*event) &&
          terminal::TooSmall(columns_, rows_))
        continue;
      return input;
    }
  }

  // GNU screen's erased cells take no colours: the picture is drawn again
  // without erasing in colour. Before screen 5 the keyboard wins over the
  // mouse: with mouse reports off, Esc reaches the program when it is typed.
  void Identified(const terminal::TerminalId& id) {
    if (id.kind != kGnuScreen || !started_ || finished_) return;
    std::string out;
    if (description_.caps.erase_in_colour) {
      description_.caps.erase_in_colour = false;
      renderer_ = Renderer(description_.caps, utf8_, columns_, rows_);
      renderer_.SetRepeatProof(probe_.proof());
      if (!resize_due_) out += Frame();  // else the runtime draws the new screen soon
    }
    if (id.version < kScreenWithEscWait && description_.mouse && !mouse_off_) {
      mouse_off_ = true;
      out += kMouseOff;
    }
    WriteAll(options_.output_fd, out);
  }

  // How long to wait for input: until a lone Esc has waited long enough, or
  // no time-out (-1).
  int WaitMs() const {
    auto deadline = decoder_.Deadline();
    if (!deadline) return -1;
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - InputDecoder::Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
  }

  // Asleep in poll() for up to `timeout` ms until input comes or a signal
  // wants something; what came is fed to the decoder. Whether input came.
  bool Read(int timeout) {
    pollfd fds[2] = {{options_.input_fd, POLLIN, 0}, {terminal::signals::WakeFd(), POLLIN, 0}};
    int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
    if (ready < 0) {
      if (errno != EINTR) hung_up_ = true;
      return false;
    }
    if (fds[1].revents & POLLIN) woken_ = true;
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return false;
    ssize_t n = read(options_.input_fd, buffer_.data(), buffer_.size());
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
      return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) hung_up_ = true;
    return false;
  }

  TerminalOptions options_;
  TerminalDescription description_;
  Renderer renderer_;
  InputDecoder decoder_;
  TerminalProbe probe_;
  bool utf8_;
  std::string enter_;  // keypad, mouse, bracketed paste on
  std::string leave_;  // attributes, mouse, bracketed paste, keypad off; cursor visible
  termios saved_{};
  termios raw_{};
  bool started_ = false;
  bool finished_ = false;
  bool hung_up_ = false;
  int columns_ = 0;  // the terminal's size
  int rows_ = 0;
  int screen_rows_ = Grid::kRows;
  bool resize_due_ = false;    // the screen's rows changed: the runtime must hear of it
  bool notice_shown_ = false;  // the terminal, too small, shows the notice for its size

  bool woken_ = true;                     // a handler may have set something pending
  bool mouse_off_ = false;                // switched off again, in a terminal where it costs Esc
  std::optional<terminal::Input> ahead_;  // taken by InputWaiting, not yet handed out
  Grid grid_;
  Cursor cursor_;
  // A paste or a storm is read in big bites. Not cleared: read() writes what is
  // used, and pages never written stay out of the resident set.
  std::array<char, 65536> buffer_;
};

}  // namespace

std::unique_ptr<Display> OpenTerminal(const TerminalOptions& options, std::string& why_not) {
  if (!isatty(options.input_fd)) {
    why_not = "standard input is not a terminal";
    return nullptr;
  }
  std::string term;
  const char* name = nullptr;
  if (options.term) {
    term = *options.term;
    name = term.c_str();
  } else {
    name = std::getenv("TERM");
  }
  TerminalDescription description;
  if (!terminal::ReadDescription(name, options.output_fd, description, why_not)) return nullptr;
  bool utf8 = options.utf8.value_or(Utf8Locale());
  return std::make_unique<TerminalDisplay>(options, std::move(description), utf8);
}

std::unique_ptr<Display> OpenTerminal(std::string& why_not) {
  TerminalOptions options;
  // The picture and a failure report both go to standard output: redirected
  // to a file, the program would run unseen.
  if (isatty(options.input_fd) && !isatty(options.output_fd)) {
    why_not = "standard output is not a terminal";
    return nullptr;
  }
  return OpenTerminal(options, why_not);
}

}  // namespace forms::terminal
