# Formats the manual page PAGE the ways a reader's man does and fails on any
# warning: groff with every warning on, for the plain-text and UTF-8
# terminals, then man-db's own run with its warnings on.
if(NOT PAGE)
  message(FATAL_ERROR "usage: cmake -DPAGE=<page> -P check_manual.cmake")
endif()
find_program(GROFF groff)
find_program(MAN man)
if(NOT GROFF OR NOT MAN)
  message(FATAL_ERROR "groff (package groff-base) and man (package man-db) are needed")
endif()

set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANWIDTH} 80)
set(ENV{MAN_KEEP_FORMATTING} "")
set(failed FALSE)
foreach(command
    "${GROFF};-ww;-man;-z;${PAGE}"
    "${GROFF};-ww;-man;-z;-Tutf8;${PAGE}"
    "${GROFF};-ww;-man;-z;-Tascii;${PAGE}"
    "${MAN};--warnings;-l;${PAGE}")
  execute_process(COMMAND ${command}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  list(JOIN command " " shown)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(SEND_ERROR "${shown}: exit status ${status}\n${errors}")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the manual page has warnings")
endif()
