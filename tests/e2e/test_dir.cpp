// Temporary directories and the files the tests put into them.
#include "tests/e2e/test_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace e2e {

// Makes a fresh directory under TMPDIR or, when that is unset or empty, /tmp, lets tests fill it
// by name, and deletes the whole tree with the object.
TestDir::TestDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/jestpane-e2e-XXXXXX";
  // mkdtemp writes the final name over the X's in pattern itself, so path_ is taken only
  // afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  path_ = pattern;
}

TestDir::~TestDir() {
  // Given an error code, remove_all reports a failed removal there and does not throw out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

void TestDir::Remove(std::string_view name) const { std::filesystem::remove_all(path_ / name); }

void TestDir::MakeFifo(std::string_view name) const {
  // Removing a missing name is no error, but mkfifo fails on a taken one.
  Remove(name);
  if (mkfifo((path_ / name).c_str(), 0644) != 0)
    throw std::runtime_error("mkfifo: " + std::string(std::strerror(errno)));
}

}  // namespace e2e
