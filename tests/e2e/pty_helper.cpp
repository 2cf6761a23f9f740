// A small stand-in program for checking the end-to-end harness itself: it
// shows what it was started with (its folder by device and inode), draws a
// few coloured cells, echoes what it reads, and ends when told to.
//
// Arguments: "raw" switches the terminal to raw mode, mouse reporting, keypad
// mode and a hidden cursor, dropping input typed ahead; "keep" does the same
// but keeps that input, to show what a program before it left unread;
// "exit=N" is the exit code for 'q'. Input 'q' puts the terminal back and
// ends; 'Q' ends without putting anything back.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

termios saved;
bool raw = false;

void Out(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(1, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string At(int row, const std::string& text) {
  return "\033[" + std::to_string(row + 1) + ";1H\033[2K" + text;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return std::string(name) + "=" + (value ? value : "(unset)");
}

void Restore() {
  if (!raw) return;
  tcsetattr(0, TCSAFLUSH, &saved);
  Out("\033[?1006l\033[?1000l\033[?1l\033>\033[?25h");
}

}  // namespace

int main(int argc, char** argv) {
  int exit_code = 0;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "raw") == 0) raw = true;
    if (std::strcmp(argv[i], "keep") == 0) raw = keep = true;
    if (std::strncmp(argv[i], "exit=", 5) == 0) exit_code = std::atoi(argv[i] + 5);
  }
  // The folder by its device and inode: a path may be longer than a row.
  struct stat cwd {};
  std::string where =
      stat(".", &cwd) == 0 ? std::to_string(cwd.st_dev) + ":" + std::to_string(cwd.st_ino) : "?";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char clock[64];
  std::snprintf(clock, sizeof clock, "time %02d:%02d:%02d.%02ld", local.tm_hour, local.tm_min,
                local.tm_sec, now.tv_nsec / 10'000'000);
  winsize size{};
  ioctl(0, TIOCGWINSZ, &size);
  bool foreground = tcgetpgrp(0) == getpgrp();
  bool leader = getsid(0) == getpid();

  tcgetattr(0, &saved);
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(0, keep ? TCSANOW : TCSAFLUSH, &t);
    Out("\033[?1000h\033[?1006h\033[?1h\033=\033[?25l");
  }
  Out("\033[2J\033[H");
  Out(At(0, "cwd=" + where));
  Out(At(1, Env("TERM") + " " + Env("LANG") + " " + Env("TZ")));
  Out(At(2, clock));
  Out(At(3, std::string("foreground=") + (foreground ? "yes" : "no") +
                " size=" + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
                " session leader=" + (leader ? "yes" : "no")));
  // ANSI blue on bright yellow, bright blue on red, and green on black reversed.
  Out(At(4, "\033[38;5;4;48;5;11mAB\033[94;41mC\033[0m\033[32;40;7mR\033[0m"));
  Out(At(5, "\u2591\u2261\u2190"));
  Out(At(12, "ready"));

  long total = 0;
  std::string recent;  // the last 32 bytes read
  char buffer[4096];
  for (;;) {
    ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) break;
    total += n;
    recent.append(buffer, static_cast<std::size_t>(n));
    if (recent.size() > 32) recent.erase(0, recent.size() - 32);
    std::string hex;
    for (char byte : recent) {
      char two[4];
      std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(byte));
      hex += two;
    }
    Out(At(10, "n=" + std::to_string(total)) + At(11, "last=" + hex));
    if (std::memchr(buffer, 'q', static_cast<std::size_t>(n))) {
      Restore();
      return exit_code;
    }
    if (std::memchr(buffer, 'Q', static_cast<std::size_t>(n))) return exit_code;
  }
  Restore();
  return exit_code;
}
