# Compiles one include at a time with a library's include path (INCLUDES):
# each header of FINDS must be found, each of MISSES must not be. Every
# header named must exist in the source tree, so that a renamed one cannot
# make a check pass by being missing everywhere.
cmake_minimum_required(VERSION 3.20)
file(MAKE_DIRECTORY ${WORK})
set(flags)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
set(wrong)
foreach(expect FINDS MISSES)
  foreach(header ${${expect}})
    if(NOT EXISTS ${SOURCE_DIR}/${header})
      message(FATAL_ERROR "${header} is not in the source tree: the check is out of date")
    endif()
    string(MAKE_C_IDENTIFIER ${header} name)
    file(WRITE ${WORK}/${name}.cpp "#include \"${header}\"\n")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
              ${COMPILER} -std=c++20 -E -o /dev/null ${flags} ${WORK}/${name}.cpp
      RESULT_VARIABLE status ERROR_VARIABLE errors)
    # GCC says "<header>: No such file or directory", Clang "'<header>' file not found"
    # (in the C locale, which the compiler is run in).
    string(FIND "${errors}" "${header}: No such file" gcc_missing)
    string(FIND "${errors}" "'${header}' file not found" clang_missing)
    if(expect STREQUAL "FINDS" AND NOT status EQUAL 0)
      list(APPEND wrong "${header} is not found, but should be:\n${errors}")
    elseif(expect STREQUAL "MISSES" AND status EQUAL 0)
      list(APPEND wrong "${header} is found, but should not be")
    elseif(expect STREQUAL "MISSES" AND gcc_missing EQUAL -1 AND clang_missing EQUAL -1)
      list(APPEND wrong "${header} fails for another reason:\n${errors}")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${text}")
endif()
