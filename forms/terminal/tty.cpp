// The tty itself: its raw modes, the locale's character set, whole writes.
#include "forms/terminal/tty.h"

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace forms::terminal {

// Whether the user's locale writes UTF-8. Its name says so in nearly every
// case ("C.UTF-8", "de_DE.utf8", "en_GB.ISO-8859-1", "C", "POSIX"), and then
// the locale is not loaded, which would cost the start-up a dozen system
// calls and the process the locale's tables. A name without its character
// set ("de_DE", an alias) is looked up; a locale named but not installed
// goes by its name.
bool Utf8Locale() {
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    value = std::getenv(name);
    if (value != nullptr && *value != '\0') break;
    value = nullptr;
  }
  if (value == nullptr) return false;  // the C locale
  std::string_view name = value;
  if (strcasestr(value, "UTF-8") != nullptr || strcasestr(value, "utf8") != nullptr) return true;
  if (name == "C" || name == "POSIX" || name.find('.') != std::string_view::npos) return false;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

// The raw modes: every key as it is typed, no echo, Ctrl+C and Ctrl+Z as
// keys. Output processing stays as it was: the renderer never sends a line
// feed that it means as a plain one.
termios RawModes(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, -1);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace forms::terminal
