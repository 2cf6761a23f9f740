// Where the joke file's bytes come from: a file in the program, memory in tests and fuzzing.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Copies the next bytes into `into` (at most its size) and returns how many;
  // 0 means the end. A source that cannot read raises its own failure.
  virtual std::size_t Read(std::span<char> into) = 0;
};

// Bytes held in memory. `chunk` caps what one Read hands out, so that tests can
// put every buffer boundary where they like.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes,
                        std::size_t chunk = std::numeric_limits<std::size_t>::max())
      : rest_(bytes), chunk_(chunk == 0 ? 1 : chunk) {}

  std::size_t Read(std::span<char> into) override;

 private:
  std::string_view rest_;
  std::size_t chunk_;
};
