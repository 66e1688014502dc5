# Helpers that keep each folder's CMakeLists.txt to a few lines.

# The sources of the calling folder and its subfolders, leaving out subfolders that are libraries
# (or test suites) of their own, that is, that have a CMakeLists.txt.
function(torvane_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(folder ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# torvane_library(<name> [DEPENDS <targets>...])
# A static library of every source in the calling folder and its subfolders, named torvane_<name>.
# Headers are included as "<folder>/<file>.h" relative to src/.
function(torvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  torvane_sources(sources)
  add_library(torvane_${name} STATIC ${sources})
  target_include_directories(torvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(torvane_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# torvane_test(<name> [DEPENDS <targets>...])
# One GoogleTest executable of every test source in the calling folder, registered with ctest
# test by test. Tests run headless and find their fixtures through TORVANE_TEST_DATA.
function(torvane_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  torvane_sources(sources)
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${ARG_DEPENDS} torvane_oracles GTest::gtest GTest::gmock)
  target_compile_definitions(tests_${name} PRIVATE
    TORVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TORVANE_TEST_OUTPUT="${PROJECT_BINARY_DIR}/test-output"
    TORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(tests_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
