# Helpers that give every source folder the same shape: one static library
# per folder under src/, one GoogleTest program per folder under tests/, one
# Google Benchmark program per file under bench/.

include(${CMAKE_CURRENT_LIST_DIR}/VxLayering.cmake)

set(VX_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(VX_WERROR)
  list(APPEND VX_WARNINGS -Werror)
endif()

# Engine code reports allocation failure as a null result, never as an
# exception: the global operator new returns null, so new-expressions must
# test the result before running constructors.
set(VX_CXX_FLAGS -fcheck-new)

# Targets that a build compiles with options of its own, after the build
# type's and every other (later options win): the thread sanitizer's build
# compiles the code that only its main thread runs at -O0
# (scripts/lib/sanitized-build.sh).
set(VX_LIGHT_TARGETS "" CACHE STRING "Targets (libraries, tools) compiled with VX_LIGHT_TARGET_OPTIONS added")
set(VX_LIGHT_TARGET_OPTIONS "" CACHE STRING "Options added last to the targets of VX_LIGHT_TARGETS")

function(vx_apply_flags target)
  target_compile_options(${target} PRIVATE ${VX_WARNINGS} ${VX_CXX_FLAGS})
  if(target IN_LIST VX_LIGHT_TARGETS)
    target_compile_options(${target} PRIVATE ${VX_LIGHT_TARGET_OPTIONS})
  endif()
endfunction()

# vx_library(name [DEPENDS lib ...] [PUBLIC_LIBS lib ...] [STANDALONE file ...])
# Builds every .cpp below the current folder into the static library `name`.
# Headers are included as "folder/File.h" relative to src/. DEPENDS names
# engine libraries, each earlier than `name` in VX_SOURCE_FOLDERS (checked);
# PUBLIC_LIBS names outside libraries.
# STANDALONE names sources (relative to the folder) that always compile
# alone, never in a unit with others: files that include system headers
# whose macros would leak into the files after them (X11's "None", "Bool").
function(vx_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_LIBS;STANDALONE" ${ARGN})
  vx_check_layering(${name} DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS})
  vx_apply_flags(${name})
  target_compile_options(${name} PRIVATE ${VX_FUZZ_COVERAGE_OPTIONS})
  if(VX_UNITY_BUILD)
    set(grouped ${sources})
    foreach(alone IN LISTS ARG_STANDALONE)
      list(REMOVE_ITEM grouped ${CMAKE_CURRENT_SOURCE_DIR}/${alone})
    endforeach()
    vx_group_sources(${name} ${VX_UNITY_FILES} ${grouped})
  endif()
endfunction()

# Headers every test program precompiles: the test frameworks and the standard
# headers nearly every test pulls in. Sources still include what they use.
set(VX_TEST_PRECOMPILED_HEADERS
    <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <functional> <cstdint>
    <cstring> <algorithm> <filesystem> <fstream>)

# The compiler cache reuses gcc's precompiled headers across clones, but not
# clang's: CMake hands those to clang behind -Xclang with an absolute path
# that the cache does not rewrite, so every clone would miss on every test
# file. Without them a clang build parses the frameworks once per unit,
# which costs its test files about a third more to compile cold; the address
# build, which the test command runs with a cold cache, turns them on
# (scripts/lib/sanitized-build.sh).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(vx_test_pch_default ON)
else()
  set(vx_test_pch_default OFF)
endif()
option(VX_TEST_PCH "Precompile the test frameworks' headers once per test program" ${vx_test_pch_default})

# Test programs are built lighter than the engine they exercise: the engine
# keeps the build type's flags, while test code, mostly GoogleTest's expanded
# assertions, compiles at these in RelWithDebInfo builds (later flags win).
# Optimising test code costs its files about two fifths more compile time
# (-O1 against -O0) and buys nothing a test run or its backtrace needs: the
# time a test takes goes to the engine it calls. The sanitized builds set
# their own (scripts/lib/sanitized-build.sh).
set(VX_TEST_COMPILE_OPTIONS "-O0;-g1" CACHE STRING
    "Options added to test programs' code in RelWithDebInfo builds")

# Source files are compiled a few at a time as one unit each: most of a
# file's cost is parsing the headers it includes (engine files) or the
# framework and engine templates it instantiates (test files), which a unit
# shares among its files. Units never cross a folder, whose files share their
# helpers' names, and hold at most VX_UNITY_FILES engine files or
# VX_TEST_UNITY_FILES test files, which keeps them small enough to spread over
# the processors and to rebuild after an edit. Helpers in the files of one
# folder must therefore not share a name, even in an anonymous namespace or as
# static functions.
#
# Test units are the larger: a test file's cost is mostly the framework's
# templates, which a unit instantiates once for all its files, and on two
# processors units of 32 test files save a fifth of the tests' compile time
# against units of 8. The unit size also decides the order in which a
# program's tests register; every test passes in any order (the test command
# shuffles them).
option(VX_UNITY_BUILD "Compile engine and test files in small units of one folder each" ON)
option(VX_TEST_PER_PROGRAM "Register each test program with CTest as one test instead of each of its tests" OFF)
set(VX_UNITY_FILES 16 CACHE STRING "Most engine source files in one unit")
set(VX_TEST_UNITY_FILES 32 CACHE STRING "Most test source files in one unit")

# vx_group_sources(target unit_size file ...)
# Writes the units as files of our own under the target's build folder, each
# including its sources by their path in the repository, and compiles those in
# place of the sources. CMake's own units name their sources by absolute path,
# so two clones of one commit would never share a compiler-cache entry; with
# repository paths a unit's text, like every compile command under the
# cache's base folder, is the same wherever the clone is.
function(vx_group_sources target unit_size)
  set(unit_folder ${CMAKE_CURRENT_BINARY_DIR}/units/${target})
  set(units "")
  foreach(source IN LISTS ARGN)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_CURRENT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "unit_${folder}" folder_id)
    if(NOT DEFINED count_${folder_id})
      set(count_${folder_id} 0)
    endif()
    math(EXPR unit "${count_${folder_id}} / ${unit_size}")
    math(EXPR count_${folder_id} "${count_${folder_id}} + 1")
    set(unit_name "${folder_id}_${unit}")
    if(NOT unit_name IN_LIST units)
      list(APPEND units ${unit_name})
      set(content_${unit_name} "/* One compile unit of ${target}: generated by the build. */\n")
    endif()
    file(RELATIVE_PATH include_path ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND content_${unit_name} "#include \"${include_path}\"\n")
  endforeach()
  set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
  # Units name their sources from the repository's root, searched after
  # every other folder so that it never hides a header.
  target_compile_options(${target} PRIVATE "SHELL:-idirafter ${PROJECT_SOURCE_DIR}")
  foreach(unit_name IN LISTS units)
    # Rewritten only when its text changes, so a configure run rebuilds
    # nothing that did not change.
    file(CONFIGURE OUTPUT ${unit_folder}/${unit_name}.cpp CONTENT "${content_${unit_name}}" @ONLY)
    target_sources(${target} PRIVATE ${unit_folder}/${unit_name}.cpp)
  endforeach()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unit includes its files, so gcc takes a class in one file's anonymous
    # namespace that derives from or holds a header type (test fixtures, a
    # file's private listener) for a header type itself.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vx_links_to(out lib target ...): sets out to TRUE when one of the targets
# is lib or links it, directly or through the libraries it links.
function(vx_links_to out lib)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(target STREQUAL lib)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# vx_test(name [COST seconds] [DEPENDS lib ...])
# Builds every .cpp below the current folder into the test program
# test_<name> and registers each of its tests with CTest. COST, for programs
# that run long, is about the seconds a sanitized run of the whole program
# takes on two processors: without timings of an earlier run CTest starts
# tests in the order they were added, so a long program added late would
# otherwise end a run on few processors alone. Costlier tests start first.
function(vx_test name)
  cmake_parse_arguments(ARG "" "COST" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Code that links the render core may post render tasks: its tests run
  # with the render thread started, as the program does. The render core's
  # own tests drive the thread themselves.
  set(render_thread_source "")
  if(NOT name STREQUAL "rendercore")
    vx_links_to(uses_render_core rendercore ${ARG_DEPENDS})
    if(uses_render_core)
      set(render_thread_source ${PROJECT_SOURCE_DIR}/tests/support/RenderThreadEnvironment.cpp)
    endif()
  endif()
  add_executable(test_${name} ${sources} ${render_thread_source})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} vx_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  vx_apply_flags(test_${name})
  if(VX_UNITY_BUILD)
    vx_group_sources(test_${name} ${VX_TEST_UNITY_FILES} ${sources})
  endif()
  foreach(option IN LISTS VX_TEST_COMPILE_OPTIONS)
    target_compile_options(test_${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:${option}>)
  endforeach()
  # Parsing GoogleTest and GoogleMock costs more than compiling most test files
  # themselves; each test program parses them once.
  if(VX_TEST_PCH)
    target_precompile_headers(test_${name} PRIVATE ${VX_TEST_PRECOMPILED_HEADERS})
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc 12 forgets that precompiled standard headers are system headers for
    # its late flow warnings, and then reports its known false positives on
    # std::string copies inside them (char_traits' memcpy); clang checks these.
    target_compile_options(test_${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # A hung test fails after the time-out instead of holding the run; the
  # bound leaves room for the sanitizer builds, which run several times slower.
  if(VX_TEST_PER_PROGRAM)
    # One process per program: starting a process (and, under the sanitizers,
    # their run time and the leak scan at exit) costs more than most tests, so
    # the full runs of the test command take the programs whole. A failure
    # still names its test in the program's brief output.
    add_test(NAME test_${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(test_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
                                                 TIMEOUT 1800)
    if(ARG_COST)
      set_tests_properties(test_${name} PROPERTIES COST ${ARG_COST})
    endif()
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null" TIMEOUT 300)
  endif()
endfunction()

# vx_bench(name SOURCES file ... [DEPENDS lib ...])
function(vx_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  vx_apply_flags(bench_${name})
endfunction()
