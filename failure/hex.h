// Hexadecimal digits as the runtime writes them, in a failure report's address
// and in its screen dumps: capital letters, fixed width.
#pragma once

#include <string>

namespace forms {

// The lowest `digits` hexadecimal digits of `value`, leading zeros kept.
inline std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

}  // namespace forms
