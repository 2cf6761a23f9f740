// Lines from a file descriptor, through one buffer.
#include "jestpane-jokes/input_lines.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace jestpane_jokes {

// Gathers a line in `line` over as many reads as it spans; the view `take` gets holds only until
// `take` returns, as the string is then reused.
int ReadInputLines(int fd, const std::function<bool(std::string_view, bool)>& take) {
  std::vector<char> buffer(64 * 1024);
  std::string line;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
    while (!chunk.empty()) {
      std::size_t end = chunk.find('\n');
      std::string_view piece = chunk.substr(0, end);
      std::size_t room = kMaxLineBytes - line.size();
      // A line of exactly 65536 bytes still fits; with one more, the first 65536 go out as cut.
      if (piece.size() > room) {
        line.append(piece.substr(0, room));
        take(line, true);
        return 0;
      }
      line.append(piece);
      if (end == chunk.npos) break;
      if (!take(line, false)) return 0;
      line.clear();
      chunk.remove_prefix(end + 1);
    }
  }
  // A last line without a line feed still counts.
  if (!line.empty()) take(line, false);
  return 0;
}

}  // namespace jestpane_jokes
