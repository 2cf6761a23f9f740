# Header views: the include path of each library, so that the layers are kept
# by the compiler.
#
# The code includes headers by their place in the source tree
# ("forms/grid.h"), but the source root itself is on no include path. Each
# library has a folder of its own in the build tree instead, holding links to
# its headers under those names and to nothing else. A library's sources see
# its own view and, through target_link_libraries, the views of the libraries
# it links; so an include of a layer above, of a library not linked, or of a
# header another library keeps to itself fails to compile.
# (tests/layers checks that this holds.)
#
#   jestpane_header_view(<target> <PUBLIC|INTERFACE|PRIVATE> <header>... [PRIVATE <header>...])
#
# The headers are paths (absolute, or relative to the source root); those
# after PRIVATE are seen by the library's own sources alone. A program's own
# headers take the scope PRIVATE: nothing links a program. Compiler messages
# name a header by its link in the view: the link leads to the file itself.
function(jestpane_header_view target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE")
  set(root ${PROJECT_BINARY_DIR}/header-views/${target})
  file(REMOVE_RECURSE ${root})
  foreach(kind public private)
    if(kind STREQUAL "public")
      set(headers ${arg_UNPARSED_ARGUMENTS})
    else()
      set(headers ${arg_PRIVATE})
    endif()
    if(NOT headers)
      continue()
    endif()
    foreach(header ${headers})
      get_filename_component(path ${header} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${path})
      get_filename_component(folder ${root}/${kind}/${name} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${path} ${root}/${kind}/${name} SYMBOLIC)
    endforeach()
    if(kind STREQUAL "public")
      target_include_directories(${target} ${scope} ${root}/public)
    else()
      target_include_directories(${target} PRIVATE ${root}/private)
    endif()
  endforeach()
endfunction()
