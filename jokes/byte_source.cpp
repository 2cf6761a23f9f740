// Bytes held in memory, handed out in chunks.
#include "jokes/byte_source.h"

#include <algorithm>
#include <cstring>

std::size_t MemorySource::Read(std::span<char> into) {
  std::size_t n = std::min({into.size(), chunk_, rest_.size()});
  if (n > 0) std::memcpy(into.data(), rest_.data(), n);
  rest_.remove_prefix(n);
  return n;
}
