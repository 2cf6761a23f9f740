// Scratch folders and the files the tests put into them.
#include "tests/support/scratch_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace test_support {

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchDir::ScratchDir() {
  const char* base = std::getenv("TMPDIR");
  // A long name with blanks, quotes and signs in it, as a user's folders may
  // have: every test run in one shows that nothing depends on the path.
  std::string pattern =
      std::string(base && *base ? base : "/tmp") +
      "/jestpane test, in Alice's folder whose name is long & has $signs (\u00e9)-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::Remove(std::string_view name) const { std::filesystem::remove_all(path_ / name); }

void ScratchDir::MakeFifo(std::string_view name) const {
  Remove(name);
  if (::mkfifo((path_ / name).c_str(), 0644) != 0)
    throw std::runtime_error("mkfifo: " + std::string(std::strerror(errno)));
}

}  // namespace test_support
