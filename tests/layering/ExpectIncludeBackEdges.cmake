# Runs CheckIncludeLayering.cmake on fixtures/backedge with ORDER low, high
# and asserts that it fails and reports exactly the planted back-edges, each
# by file and line. The tree also holds edges that must pass unreported: high
# including low, a folder including itself, includes of names that are not
# folders in ORDER (<vector>, "SDL.h", "highway/..."), a commented-out
# include, and a folder outside ORDER.
#   cmake -DCHECK=<CheckIncludeLayering.cmake> -DFIXTURE=<dir> -P ExpectIncludeBackEdges.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
    "low/Detail.inl:1: includes \"high/High.h\" from library 'high', which comes after 'low'"
    "low/Low.cpp:2: includes \"high/High.h\" from library 'high', which comes after 'low'"
    "low/Low.cpp:6: includes \"high/HighTools.hpp\" from library 'high', which comes after 'low'"
    "low/Low.cpp:8: includes \"high/High.h\" from library 'high', which comes after 'low'"
    "low/Low.h:15: includes \"high/High.h\" from library 'high', which comes after 'low'")
# low/ holds 4 scanned files and high/ 3; other/ is not in ORDER.
set(expected_summary "5 back-edges in 7 files checked")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${FIXTURE} -DORDER=low,high -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "exit: ${rc}\n${out}${err}")

if(NOT rc MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "the check should fail on back-edges, with a non-zero exit code\n${log}")
endif()

# The report lines are indented, so CMake prints them unwrapped.
string(REGEX MATCHALL "[^ \n][^\n]*: includes [^\n]*" reported "${err}")
if(NOT reported STREQUAL expected)
  list(JOIN expected "\n    " want)
  list(JOIN reported "\n    " got)
  message(FATAL_ERROR "reported back-edges differ\n  expected:\n    ${want}\n  reported:\n    ${got}\n${log}")
endif()

string(REGEX REPLACE "[ \n]+" " " flat "${err}")
string(FIND "${flat}" "${expected_summary}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the failure should say '${expected_summary}'\n${log}")
endif()
