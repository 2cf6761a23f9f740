// Letter case as the joke file's rules know it: plain ASCII, whatever the locale.
#pragma once

// The lower-case letter of an upper-case one A to Z; any other byte as it is.
constexpr char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
