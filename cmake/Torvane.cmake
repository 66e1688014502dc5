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
  set_property(GLOBAL APPEND PROPERTY TORVANE_LIBRARIES torvane_${name})
  set_property(GLOBAL APPEND PROPERTY TORVANE_LIBRARY_SOURCES ${sources})
  list(JOIN ARG_DEPENDS " " depends)
  set(listing "library torvane_${name}\ndepends ${depends}\n")
  foreach(source IN LISTS sources)
    string(APPEND listing "source ${source}\n")
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY TORVANE_LIBRARY_LISTING "${listing}")
  if(TORVANE_CHECKS)
    torvane_check_headers(${name} "${sources}")
  endif()
endfunction()

# Every header of the library compiled on its own, with nothing before it but the library's own
# include paths and those of its dependencies: a header that leans on what its includer happened
# to include first breaks the build here.
function(torvane_check_headers name sources)
  set(checks)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR}/src ${source})
      set(check ${PROJECT_BINARY_DIR}/header-check/${header}.cpp)
      file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n" @ONLY)
      list(APPEND checks ${check})
    endif()
  endforeach()
  if(checks)
    add_library(torvane_${name}_headers OBJECT ${checks})
    set_target_properties(torvane_${name}_headers PROPERTIES AUTOMOC OFF)
    target_link_libraries(torvane_${name}_headers PRIVATE torvane_${name})
  endif()
endfunction()

# Called once every library is defined: the target torvane_libraries builds them all.
function(torvane_finish_libraries)
  get_property(libraries GLOBAL PROPERTY TORVANE_LIBRARIES)
  add_custom_target(torvane_libraries)
  add_dependencies(torvane_libraries ${libraries})
endfunction()

# The targets defined in a folder and its subfolders.
function(torvane_targets_under folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    torvane_targets_under(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target is defined: with TORVANE_CHECKS the build runs scripts/check-includes,
# which fails on a library including a header of a library it does not depend on, and on a test,
# tool, benchmark or fuzz driver including a header of a library it does not link. The list it
# reads names every library with its sources and dependencies, and every other executable or
# static library (the programs and the test helpers) with its sources, what it links and its
# include paths, so that the check finds a program's headers where the compiler finds them.
function(torvane_check_includes)
  if(NOT TORVANE_CHECKS)
    return()
  endif()
  get_property(listing GLOBAL PROPERTY TORVANE_LIBRARY_LISTING)
  get_property(sources GLOBAL PROPERTY TORVANE_LIBRARY_SOURCES)
  get_property(libraries GLOBAL PROPERTY TORVANE_LIBRARIES)
  torvane_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" OR target IN_LIST libraries)
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(target_sources ${target} SOURCES)
    list(FILTER links EXCLUDE REGEX "^\\$<|-NOTFOUND$")
    list(JOIN links " " depends)
    string(APPEND listing "target ${target}\ndepends ${depends}\n"
      "includes $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>\n")
    foreach(source IN LISTS target_sources)
      if(source MATCHES "\\.(cpp|h)$")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
        string(APPEND listing "source ${source}\n")
        list(APPEND sources ${source})
      endif()
    endforeach()
  endforeach()
  set(list_file ${PROJECT_BINARY_DIR}/libraries.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${listing}")
  set(stamp ${PROJECT_BINARY_DIR}/includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-includes ${list_file} ${PROJECT_SOURCE_DIR}/src
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/check-includes ${list_file} ${sources}
    COMMENT "Checking that libraries and programs include only headers of the libraries they use")
  add_custom_target(check_includes ALL DEPENDS ${stamp})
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

# torvane_fuzzer(<name> SOURCES <files>... DEPENDS <targets>... [CORPUS <folder>] [REPLAYED_BY_SUITE])
# A libFuzzer driver (the sources define LLVMFuzzerTestOneInput) with its seed corpus, by default
# tests/fuzz/corpus/<name>. Every build replays the corpus as the ctest test fuzz_corpus.<name>,
# unless the driver's own test suite replays it; fuzz builds (TORVANE_FUZZ) also make
# fuzz_<name>. build-dir/fuzz-drivers.txt lists each driver's name, program and corpus for
# scripts/fuzz.
function(torvane_fuzzer name)
  cmake_parse_arguments(ARG "REPLAYED_BY_SUITE" "CORPUS" "SOURCES;DEPENDS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(ARG_CORPUS)
    set(corpus ${ARG_CORPUS})
  endif()
  if(NOT ARG_REPLAYED_BY_SUITE)
    add_executable(replay_${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/Replay.cpp)
    target_link_libraries(replay_${name} PRIVATE ${ARG_DEPENDS})
    add_test(NAME fuzz_corpus.${name} COMMAND replay_${name} ${corpus})
    set_tests_properties(fuzz_corpus.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(TORVANE_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY TORVANE_FUZZ_DRIVERS fuzz_${name})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPENDS})
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz-drivers.txt "${name} ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name} ${corpus}\n")
  endif()
endfunction()

# torvane_forbid_link(<target> <forbidden target>)
# Fails the configuration when <target> reaches <forbidden target> through its link libraries,
# however indirectly (private ones of static libraries included, since the program links those
# too), naming the chain that does. Checked once the whole project is read, when every target of
# the chain exists.
function(torvane_forbid_link target forbidden)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL torvane_check_link [[${target}]] [[${forbidden}]])")
endfunction()

# The target a name stands for: an alias gives its target; anything else stays as it is.
function(torvane_real_target name out)
  set(real ${name})
  if(TARGET ${name})
    get_target_property(aliased ${name} ALIASED_TARGET)
    if(aliased)
      set(real ${aliased})
    endif()
  endif()
  set(${out} ${real} PARENT_SCOPE)
endfunction()

# The check of torvane_forbid_link: a breadth-first walk of the link libraries from the target.
function(torvane_check_link target forbidden)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "torvane_forbid_link: there is no target ${target}")
  endif()
  torvane_real_target(${target} start)
  torvane_real_target(${forbidden} forbidden_real)
  set(queue ${start})
  set(seen ${start})
  while(queue)
    list(POP_FRONT queue current)
    set(links)
    get_target_property(imported ${current} IMPORTED)
    get_target_property(type ${current} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # Generator expressions are taken apart as if every condition held: $<LINK_ONLY:x>,
      # $<BUILD_INTERFACE:x> and their kin give x; a condition that is not met only makes the
      # check stricter than the link.
      while(link MATCHES "\\$<[^$<>:]*:([^$<>]*)>")
        string(REGEX REPLACE "\\$<[^$<>:]*:([^$<>]*)>" "\\1" link "${link}")
      endwhile()
      torvane_real_target("${link}" link)
      if(link STREQUAL forbidden_real)
        set(chain ${link} ${current})
        string(MAKE_C_IDENTIFIER "${current}" key)
        while(DEFINED via_${key})
          set(step ${via_${key}})
          list(APPEND chain ${step})
          string(MAKE_C_IDENTIFIER "${step}" key)
        endwhile()
        list(REVERSE chain)
        list(JOIN chain " -> " path)
        message(FATAL_ERROR "${target} must not link ${forbidden}, but reaches it: ${path}")
      endif()
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
        string(MAKE_C_IDENTIFIER "${link}" key)
        set(via_${key} ${current})
      endif()
    endforeach()
  endwhile()
endfunction()
