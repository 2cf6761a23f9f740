// A display opened on a pseudo-terminal of 80 x 25, which the tests write
// to and read from as the terminal would.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/terminal/terminal.h"

namespace pty_display {

using forms::Cursor;
using forms::Display;
using forms::Ending;
using forms::Grid;
using forms::terminal::OpenTerminal;
using forms::terminal::TerminalOptions;

class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    tcgetattr(slave_, &original_);
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  std::unique_ptr<Display> Open(bool handle_signals = false) {
    TerminalOptions options;
    options.input_fd = slave_;
    options.output_fd = slave_;
    options.term = "xterm-256color";
    options.utf8 = true;
    options.handle_signals = handle_signals;
    std::string why_not;
    auto display = OpenTerminal(options, why_not);
    EXPECT_NE(display, nullptr) << why_not;
    return display;
  }

  // What the program wrote since the last call, read until `done` says it
  // is all there; a failure of the test, naming `what`, when five seconds
  // pass first.
  std::string ReadUntil(const std::function<bool(const std::string&)>& done,
                        std::string_view what) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done(out) && std::chrono::steady_clock::now() < deadline) {
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }
    if (!done(out))
      ADD_FAILURE() << "never came: " << what << ", after "
                    << ::testing::PrintToString(
                           out.substr(out.size() - std::min<std::size_t>(out.size(), 40)));
    return out;
  }
  // ... until it ends with `until`.
  std::string ReadUntil(std::string_view until) {
    return ReadUntil([until](const std::string& out) { return out.ends_with(until); },
                     ::testing::PrintToString(until));
  }

  bool NothingWritten() {
    pollfd in{master_, POLLIN, 0};
    return poll(&in, 1, 0) == 0;
  }

  // The terminal's new size, as its window would take it; the program
  // hears of it only by a SIGWINCH, which this does not send.
  void SetSize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

inline bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

}  // namespace pty_display
