// The joke file on Linux: name resolution, the errno mapping, a non-blocking open.
#include "jokes/joke_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "jokes/letter_case.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The first ordinary file, in byte order, whose name is `name` in another
// case, with its status in `found`.
std::string OtherCase(std::string_view name, struct stat& found) {
  DIR* dir = ::opendir(".");
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (!SameIgnoringCase(candidate, name)) continue;
    if (!best.empty() && best <= candidate) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
      best = candidate;
      found = st;
    }
  }
  ::closedir(dir);
  return best;
}

// The name that `name` stands for, with what one look at it found: its
// status, or the errno of the look that failed. The presence test and the
// open both take the look from here rather than looking again.
struct Resolved {
  std::string path;
  int error = 0;
  struct stat st {};
};

Resolved Resolve(std::string_view name) {
  Resolved r{std::string(name)};
  r.error = ::stat(r.path.c_str(), &r.st) == 0 ? 0 : errno;
  // Only an ordinary file holds the exact name; anything else there lets
  // another letter case stand in.
  if (r.error == 0 ? S_ISREG(r.st.st_mode) : r.error != ENOENT) return r;
  struct stat st {};
  std::string other = OtherCase(name, st);
  if (!other.empty()) r = Resolved{std::move(other), 0, st};
  return r;
}

void CloseFd(int fd) {
  if (fd >= 0) ::close(fd);  // a failed close loses nothing of a file only read
}

}  // namespace

std::string ResolveFileName(std::string_view name) { return Resolve(name).path; }

std::string FindFile(std::string_view name) {
  Resolved r = Resolve(name);
  return r.error == 0 && S_ISREG(r.st.st_mode) ? r.path : std::string();
}

std::string_view FailureFor(int error) {
  namespace f = forms::failures;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return f::kFileNotFound;
    case EMFILE:
    case ENFILE:
      return f::kTooManyFiles;
    case EAGAIN:  // a mandatory lock or a lease held by another program
      return f::kPermissionDenied;
    case ENOMEM:
      return f::kOutOfMemory;
    default:  // EACCES, EPERM, ELOOP, EIO, ...
      return f::kPathFileAccess;
  }
}

FileSource OpenForReading(std::string_view name, StepAddress open_at, StepAddress read_at) {
  // Look before opening: a device is never opened, a FIFO never waited on.
  Resolved r = Resolve(name);
  if (r.error != 0) Fail(FailureFor(r.error), open_at);
  if (!S_ISREG(r.st.st_mode)) Fail(forms::failures::kPathFileAccess, open_at);
  int fd;
  do {
    fd = ::open(r.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail(FailureFor(errno), open_at);
  FileSource file(fd, read_at);
  // Something else may have taken the name's place since the look above.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    Fail(forms::failures::kPathFileAccess, open_at);
  return file;
}

FileSource::FileSource(FileSource&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), read_at_(other.read_at_) {}

FileSource::~FileSource() { CloseFd(fd_); }

void FileSource::Close() { CloseFd(std::exchange(fd_, -1)); }

std::size_t FileSource::Read(std::span<char> into) {
  if (fd_ < 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd_, into.data(), into.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) Fail(FailureFor(errno), read_at_);
  }
}
