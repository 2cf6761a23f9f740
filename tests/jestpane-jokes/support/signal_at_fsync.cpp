// Preloaded into the joke command by its tests (LD_PRELOAD): the first fsync
// sends the process the signal numbered in JESTPANE_TEST_FSYNC_SIGNAL, as if
// the user had pressed Ctrl+C, or the terminal gone away, while make -o was
// writing its temporary file.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int fsync(int fd) {
  if (const char* number = std::getenv("JESTPANE_TEST_FSYNC_SIGNAL")) {
    ::kill(::getpid(), std::atoi(number));
  }
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}
