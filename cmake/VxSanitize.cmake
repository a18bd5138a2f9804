# VX_SANITIZE builds every target (engine, tools, tests, the program) with one
# sanitizer, so a fault in a library is caught whichever test drives it:
#   address  AddressSanitizer with leak checking, plus UndefinedBehaviorSanitizer;
#            any undefined behaviour stops the program instead of being reported
#            and passed over
#   thread   ThreadSanitizer
# The two cannot share a build: their run-time libraries both own the heap.
#
# VX_BUILD_FUZZ (clang only) adds libFuzzer's coverage instrumentation to the
# engine's libraries in an address build, so one build serves both the
# sanitized test suite and the fuzz targets; only the fuzz targets link
# libFuzzer's main (tests/fuzz).
# scripts/sanitize builds and runs the test suite under each sanitizer.

include_guard(GLOBAL)

set(VX_SANITIZE "" CACHE STRING "Sanitizer for every target: empty, address or thread")
set_property(CACHE VX_SANITIZE PROPERTY STRINGS "" address thread)

if(VX_SANITIZE STREQUAL "address")
  set(vx_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The engine's global operator new answers null when the heap is
    # exhausted (new-expressions test for it); clang declares the throwing
    # forms as never returning null and would report each such answer.
    list(APPEND vx_sanitize_flags -fno-sanitize=returns-nonnull-attribute)
  endif()
elseif(VX_SANITIZE STREQUAL "thread")
  set(vx_sanitize_flags -fsanitize=thread)
elseif(NOT VX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VX_SANITIZE='${VX_SANITIZE}' is not a sanitizer this build knows: "
                      "use address, thread or leave it empty")
endif()

if(VX_BUILD_FUZZ AND NOT VX_SANITIZE STREQUAL "address")
  message(FATAL_ERROR "VX_BUILD_FUZZ needs VX_SANITIZE=address: the fuzz targets run "
                      "under AddressSanitizer and UndefinedBehaviorSanitizer")
endif()
# The coverage counters guide the fuzzer through the engine's readers, so
# only the engine's libraries carry them (vx_library); the test programs and
# the tools, which no fuzz target links, build a quarter faster without them.
set(VX_FUZZ_COVERAGE_OPTIONS "")
if(VX_BUILD_FUZZ)
  set(VX_FUZZ_COVERAGE_OPTIONS -fsanitize=fuzzer-no-link)
endif()

if(vx_sanitize_flags)
  # Frame pointers keep the reports' stacks whole, and cheap to unwind.
  add_compile_options(${vx_sanitize_flags} -fno-omit-frame-pointer)
  add_link_options(${vx_sanitize_flags})
  # Code whose waits are sized for a normal build's speed (the program's
  # answer time to a stop signal) allows for the instrumented one.
  add_compile_definitions(VX_SANITIZED_BUILD=1)
endif()

if(VX_SANITIZE STREQUAL "address")
  # SDL loads the GL dispatch library (libEGL) for a GL window and unloads it
  # with the window. The Mesa driver below it keeps blocks for the life of the
  # process in its own globals; once the driver is unloaded those blocks look
  # leaked, and a suppression cannot name them because the reports have lost
  # the library. Every program keeps libEGL loaded from start to exit, as the
  # game does while its window lives, so those blocks stay reachable.
  find_library(VX_EGL_LIBRARY EGL REQUIRED)
  add_link_options(LINKER:--push-state,--no-as-needed ${VX_EGL_LIBRARY} LINKER:--pop-state)
endif()
