// The temporary file, its permissions, the rename, and whole writes.
#include "jestpane-jokes/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace jestpane_jokes {
namespace {

std::string SystemError() { return std::strerror(errno); }

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteOut(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) target = resolved;
  }
  mode_t mode = NewFileMode();
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (!S_ISREG(st.st_mode)) return "it is not an ordinary file";
    mode = st.st_mode & 07777;
  }
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = (slash == std::string::npos ? "" : folder) + "." + base + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot make a file in " + folder + ": " + SystemError();
  std::string why;
  if (!WriteOut(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) why = SystemError();
  if (::close(fd) != 0 && why.empty()) why = SystemError();
  if (why.empty() && ::rename(temp.c_str(), target.c_str()) != 0) why = SystemError();
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return why;
  }
  // The rename is on the disk once the folder is; a failure here loses nothing written.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace jestpane_jokes
