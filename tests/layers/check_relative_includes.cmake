# Fails on any include in the program's folders whose path climbs out of the
# file's own folder: such an include is found whatever the include path says.
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE files
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/cp437/*.cpp ${SOURCE_DIR}/cp437/*.h
  ${SOURCE_DIR}/failure/*.cpp ${SOURCE_DIR}/failure/*.h
  ${SOURCE_DIR}/forms/*.cpp ${SOURCE_DIR}/forms/*.h
  ${SOURCE_DIR}/jestpane-jokes/*.cpp ${SOURCE_DIR}/jestpane-jokes/*.h
  ${SOURCE_DIR}/jokes/*.cpp ${SOURCE_DIR}/jokes/*.h
  ${SOURCE_DIR}/program/*.cpp ${SOURCE_DIR}/program/*.h
  ${SOURCE_DIR}/screen/*.cpp ${SOURCE_DIR}/screen/*.h
  ${SOURCE_DIR}/tests/support/*.cpp ${SOURCE_DIR}/tests/support/*.h)
set(climbing)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    list(APPEND climbing "${name}: ${line}")
  endforeach()
endforeach()
if(climbing)
  list(JOIN climbing "\n" text)
  message(FATAL_ERROR "includes that climb out of their folder:\n${text}")
endif()
