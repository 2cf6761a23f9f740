// The control indices of the form Jestpane, shared by every part of the program.
#pragma once

#include <cstdint>

enum JestpaneControl : std::uint8_t {
  JestpaneForm = 0,
  Command1 = 1,
  Text1 = 2,
  Text2 = 3,
  Command2 = 4,
  Label1 = 5,
};
