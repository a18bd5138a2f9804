# Configures and builds the sanitized trees that scripts/sanitize and
# scripts/fuzz share. Sourced, not run; expects $repo (the repository) and
# $root (the parent of the build folders).
#
#   build-asan/  clang: AddressSanitizer with leak checking and
#                UndefinedBehaviorSanitizer, plus libFuzzer's coverage
#                instrumentation in the engine, so one build serves the whole
#                test suite and the fuzz targets. The test programs' own code
#                carries AddressSanitizer alone: the behaviour checks are for
#                the engine, and on test code they cost a third of its build.
#   build-tsan/  gcc: ThreadSanitizer over the test programs of the folders
#                whose code starts or serves threads, and the program tests
#                (scripts/sanitize leaves out those of the game's own rules).
#                gcc links the sanitizer's run time as a shared library, so
#                the engine's own global allocation operators still serve
#                every new-expression; clang links it statically, with
#                operators of its own that clash with the engine's.
#
# Both keep line tables only: enough for the sanitizers' stacks, and far
# cheaper to build than full debug information. Test code compiles at -O0 in
# both. The clang build compiles the engine at -O1; the gcc build keeps the
# developer build's -O2 for the engine's threaded code, since gcc's flow
# warnings (format truncation, array bounds) differ between levels and the
# engine is kept clean at that one. The libraries whose code runs on the main
# thread alone, and the tools, compile at -O0 there (vx_tsan_light_targets):
# the sanitizer still sees every access they make, gcc runs no flow analysis
# at -O0 and so adds no warnings, and they are a third of that build's
# compile time, which -O0 cuts by two fifths. Benchmarks are off; the tools
# are built because tests drive them, but not the program's own data (the
# tests build their fixture data themselves).

vx_asan_build="$root/build-asan"
vx_tsan_build="$root/build-tsan"
vx_tsan_test_folders="platform;core;filesystem;online;rendercore;resources;script;audio;ui;app;main"
# The game and the libraries under it that the main thread alone runs (the
# network game's thread starts only with a transport, which no test gives
# the program), and every target of tools/.
vx_tsan_light_targets="game;bindings;ai;sequences;effects;net"
vx_tsan_light_targets+=";vx_packer;packer;vx_sound_score;vx_video_score;vx_wavtoadpcm;wavtoadpcm"
vx_tsan_light_targets+=";vx_databuild_animation;vx_databuild;databuild;vx_langpack;langpack"

# vx_configure_and_build <build folder> <C compiler> <C++ compiler> <cmake arguments ...>
vx_configure_and_build() {
  local build="$1" cc="$2" cxx="$3"
  shift 3
  # A folder configured for another compiler is started afresh: CMake would
  # drop its whole cache on the change, with the options given here.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=\(.*/\)\?$cxx\$" "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  cmake -G Ninja -B "$build" -S "$repo" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_BUILD_BENCH=OFF -DVX_TEST_PER_PROGRAM=ON \
    "-DCMAKE_C_COMPILER=$cc" "-DCMAKE_CXX_COMPILER=$cxx" "$@" > "$build.log" 2>&1 || { cat "$build.log"; return 1; }
  rm -f "$build.log"
  local start=$SECONDS
  cmake --build "$build"
  echo "build: ${build##*/}: built in $((SECONDS - start)) s"
}

# The test programs precompile the frameworks' headers here too: the
# compiler cache cannot share clang's precompiled headers between clones
# (VX_TEST_PCH, cmake/VxTargets.cmake), but the test command must fit its
# time with a cold cache, where they make the test files a quarter cheaper.
vx_build_address() {
  vx_configure_and_build "$vx_asan_build" clang clang++ \
    -DVX_SANITIZE=address -DVX_BUILD_FUZZ=ON -DVX_BUILD_TESTS=ON -DVX_TEST_PCH=ON -DVX_BUILD_DATA=OFF \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    "-DVX_TEST_COMPILE_OPTIONS=-O0;-fno-sanitize=undefined"
}

vx_build_thread() {
  vx_configure_and_build "$vx_tsan_build" gcc g++ \
    -DVX_SANITIZE=thread -DVX_BUILD_FUZZ=OFF -DVX_BUILD_TESTS=ON -DVX_BUILD_DATA=OFF \
    "-DVX_TEST_FOLDERS=$vx_tsan_test_folders" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DVX_TEST_COMPILE_OPTIONS=-O0 "-DVX_LIGHT_TARGETS=$vx_tsan_light_targets" -DVX_LIGHT_TARGET_OPTIONS=-O0
}
