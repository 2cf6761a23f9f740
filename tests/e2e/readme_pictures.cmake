# The README's pictures of the first screen (docs/screen.txt, docs/screen.svg),
# checked against the running program; included from this folder's build file.
add_executable(readme_pictures_test readme_pictures_test.cpp screen_svg.cpp)
target_link_libraries(readme_pictures_test PRIVATE e2e_harness GTest::gtest_main)
target_compile_definitions(readme_pictures_test PRIVATE
  JESTPANE_BINARY="$<TARGET_FILE:jestpane>")
add_dependencies(readme_pictures_test jestpane)
gtest_discover_tests(readme_pictures_test
  PROPERTIES TIMEOUT 120 LABELS e2e
  DISCOVERY_TIMEOUT 60)
