// The source tree the tests were built from, for the files of it that they
// read: the shipped joke file, the recorded keys, the README and its pictures.
#pragma once

#include <filesystem>

namespace test_support {

std::filesystem::path SourceDir();

}  // namespace test_support
