// The control indices of the form Jestpane, shared by every part of the program.
#pragma once

#include <cstdint>

// The byte by which the form description, the EventTable and the runtime's
// operations name a control: plain numbers, as the runtime takes them.
inline constexpr std::uint8_t JestpaneForm = 0;  // the form itself
inline constexpr std::uint8_t Command1 = 1;
inline constexpr std::uint8_t Text1 = 2;
inline constexpr std::uint8_t Text2 = 3;
inline constexpr std::uint8_t Command2 = 4;
inline constexpr std::uint8_t Label1 = 5;
