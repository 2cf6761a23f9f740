// The temporary file, its permissions, the rename, and whole writes; and
// the temporary file removed when an interrupt, a termination or a hang-up
// ends the program before the rename.
#include "jestpane-jokes/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace jestpane_jokes {
namespace {

std::string SystemError() { return std::strerror(errno); }

// The signals that end the program at a user's word, or when its terminal goes.
constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kEndingSignals) sigaddset(&set, number);
  return set;
}

// What the handler needs, kept where it can read it safely: a path in a
// fixed buffer, set and cleared only while the signals are blocked.
char temp_path[PATH_MAX + 1];
volatile sig_atomic_t temp_path_set = 0;

void RemoveTempAndEnd(int number) {
  if (temp_path_set) ::unlink(temp_path);
  // Then end as the signal would have ended the program, once this returns.
  ::signal(number, SIG_DFL);
  ::raise(number);
}

// While it lives, the ending signals remove the file named by `temp_path`
// first (a signal the program ignores stays ignored). The file is made, and
// renamed or removed, with the signals blocked, so that no signal comes
// between that and the handler knowing of it.
class TempFileGuard {
 public:
  TempFileGuard() {
    const sigset_t ending = EndingSignals();
    ::sigprocmask(SIG_BLOCK, &ending, &unblocked_);
    struct sigaction action {};
    action.sa_handler = RemoveTempAndEnd;
    action.sa_mask = ending;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      ::sigaction(kEndingSignals[i], nullptr, &before_[i]);
      if (before_[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  ~TempFileGuard() {
    Block();
    temp_path_set = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
      ::sigaction(kEndingSignals[i], &before_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &unblocked_, nullptr);
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

  // Makes the file from the pattern (which must fit the buffer), with the
  // signals still blocked; then lets them come. -1 when it cannot be made.
  int Make(std::string& pattern) {
    int fd = -1;
    if (pattern.size() < sizeof temp_path) {
      fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    } else {
      errno = ENAMETOOLONG;
    }
    if (fd >= 0) {
      std::memcpy(temp_path, pattern.c_str(), pattern.size() + 1);
      temp_path_set = 1;
    }
    int error = errno;
    ::sigprocmask(SIG_SETMASK, &unblocked_, nullptr);
    errno = error;
    return fd;
  }
  // Blocks the signals again, before the file is renamed or removed.
  void Block() {
    const sigset_t ending = EndingSignals();
    ::sigprocmask(SIG_BLOCK, &ending, nullptr);
  }

 private:
  sigset_t unblocked_;
  std::array<struct sigaction, kEndingSignals.size()> before_{};
};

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
  TempFileGuard guard;
  int fd = guard.Make(temp);
  if (fd < 0) return "cannot make a file in " + folder + ": " + SystemError();
  std::string why;
  if (!WriteOut(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) why = SystemError();
  if (::close(fd) != 0 && why.empty()) why = SystemError();
  guard.Block();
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
