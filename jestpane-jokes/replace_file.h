// Writing whole: bytes to a file descriptor, a file whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace jestpane_jokes {

// Writes to a file descriptor whole; false on failure (errno tells why).
bool WriteOut(int fd, std::string_view bytes);

// Writes `bytes` into a new temporary file in the folder of `path`, makes sure
// they are on the disk, and only then renames it over `path`; on any failure
// the temporary file is removed and `path` stays as it was. A symbolic link
// is followed, so the link stays and the file it names is replaced. The file
// keeps the permissions of the one it replaces (a new one gets the usual
// ones under the umask). Returns "" when all is well, else why not.
std::string ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace jestpane_jokes
