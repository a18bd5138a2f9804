# Configures fixtures/configure_backedge with one EDGE case and checks that
# vx_check_layering lets it pass or stops it with the right libraries named.
#   cmake -DEDGE=<case> -DFIXTURE=<dir> -DVX_CMAKE_DIR=<dir> -DWORK_DIR=<dir>
#         -DGENERATOR=<name> [-DMAKE_PROGRAM=<path>] -P ExpectConfigure.cmake
cmake_minimum_required(VERSION 3.25)

# Per case: whether configuration succeeds, the phrases the error must hold,
# and how many offending dependencies it lists. The fixture's VX_SOURCE_FOLDERS
# is: platform core resources app ui.
if(EDGE STREQUAL "down")
  # app on everything below it, platform first in the list among them, plus
  # an imported target; and platform with an empty DEPENDS.
  set(succeeds TRUE)
elseif(EDGE STREQUAL "back")
  # resources on core, app, ZLIB::ZLIB and ui.
  set(succeeds FALSE)
  set(phrases "library 'resources' depends on 'app', which comes later in VX_SOURCE_FOLDERS"
              "library 'resources' depends on 'ui', which comes later in VX_SOURCE_FOLDERS")
  set(offences 2)
elseif(EDGE STREQUAL "self")
  # core on platform and core.
  set(succeeds FALSE)
  set(phrases "library 'core' depends on itself")
  set(offences 1)
elseif(EDGE STREQUAL "unlisted")
  # tools, which has no place in the list.
  set(succeeds FALSE)
  set(phrases "library 'tools' is not in VX_SOURCE_FOLDERS")
  set(offences 0)
else()
  message(FATAL_ERROR "unknown EDGE '${EDGE}'")
endif()

set(args -S ${FIXTURE} -B ${WORK_DIR} -G ${GENERATOR} -DEDGE=${EDGE} -DVX_CMAKE_DIR=${VX_CMAKE_DIR})
if(MAKE_PROGRAM)
  list(APPEND args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "exit: ${rc}\n${out}${err}")

if(succeeds)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuration should succeed for EDGE=${EDGE}\n${log}")
  endif()
  if(err MATCHES "CMake [A-Za-z ]*Warning")
    message(FATAL_ERROR "configuration should be free of warnings for EDGE=${EDGE}\n${log}")
  endif()
  return()
endif()

if(rc EQUAL 0)
  message(FATAL_ERROR "configuration should fail for EDGE=${EDGE}\n${log}")
endif()
# CMake reflows error text, so compare with whitespace runs folded to one space.
string(REGEX REPLACE "[ \n]+" " " flat "${err}")
foreach(phrase IN LISTS phrases)
  string(FIND "${flat}" "${phrase}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the error should say \"${phrase}\" for EDGE=${EDGE}\n${log}")
  endif()
endforeach()
string(REGEX MATCHALL "library '[^']*' depends on" listed "${flat}")
list(LENGTH listed count)
if(NOT count EQUAL offences)
  message(FATAL_ERROR "the error should list ${offences} offending dependencies, "
                      "not ${count}, for EDGE=${EDGE}\n${log}")
endif()
