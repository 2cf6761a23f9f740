# Checks a target's libraries (LINKED, every library it is linked with,
# directly or through another): each of FINDS must be among them, none of
# MISSES.
cmake_minimum_required(VERSION 3.20)
set(wrong)
foreach(library ${FINDS})
  if(NOT library IN_LIST LINKED)
    list(APPEND wrong "${library} is not linked, but should be")
  endif()
endforeach()
foreach(library ${MISSES})
  if(library IN_LIST LINKED)
    list(APPEND wrong "${library} is linked, but should not be")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "linked: ${LINKED}\n${text}")
endif()
