// The tty itself: its raw modes, the locale's character set, whole writes.
#pragma once

#include <termios.h>

#include <string_view>

namespace forms::terminal {

// Whether the user's locale writes UTF-8.
bool Utf8Locale();

// The raw modes: every key as it is typed, no echo, Ctrl+C and Ctrl+Z as
// keys, output processing as it was.
termios RawModes(termios modes);

// Writes all of `bytes`, waiting while the terminal's queue is full; stops
// when the terminal is gone.
void WriteAll(int fd, std::string_view bytes);

}  // namespace forms::terminal
