// Keys and mouse reports as an xterm sends them to the program.
#pragma once

#include <string>
#include <string_view>

namespace e2e::keys {

inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kBackTab = "\033[Z";
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kSpace = " ";
inline constexpr std::string_view kEsc = "\033";  // alone: the terminal's Esc key
inline constexpr std::string_view kBackspace = "\177";
inline constexpr std::string_view kCtrlC = "\003";
inline constexpr std::string_view kUp = "\033[A";
inline constexpr std::string_view kDown = "\033[B";
inline constexpr std::string_view kRight = "\033[C";
inline constexpr std::string_view kLeft = "\033[D";
inline constexpr std::string_view kCtrlF4 = "\033[1;5S";
inline constexpr std::string_view kCtrlF5 = "\033[15;5~";
inline constexpr std::string_view kCtrlF7 = "\033[18;5~";
inline constexpr std::string_view kCtrlF8 = "\033[19;5~";
inline constexpr std::string_view kCtrlF9 = "\033[20;5~";
inline constexpr std::string_view kCtrlF10 = "\033[21;5~";
inline constexpr std::string_view kAltF4 = "\033[1;3S";
inline constexpr std::string_view kAltSpace = "\033 ";

// SGR mouse reports for the left button; columns and rows count from 0 here
// and from 1 on the wire.
inline std::string MouseReport(int code, int col, int row, char final) {
  return "\033[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" +
         std::to_string(row + 1) + final;
}
inline std::string Press(int col, int row) { return MouseReport(0, col, row, 'M'); }
inline std::string Release(int col, int row) { return MouseReport(0, col, row, 'm'); }
inline std::string Drag(int col, int row) { return MouseReport(32, col, row, 'M'); }
inline std::string Click(int col, int row) { return Press(col, row) + Release(col, row); }

}  // namespace e2e::keys
