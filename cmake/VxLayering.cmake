# Link layering of the engine libraries.
#
# VX_SOURCE_FOLDERS lists the source folders lowest first, one library each.
# A library may link only libraries that come strictly earlier in that list,
# so the dependency graph stays acyclic and each folder can be built, tested
# and reasoned about with only the folders below it.
# cmake/CheckIncludeLayering.cmake enforces the same order on #include lines.

include_guard(GLOBAL)

# vx_check_layering(name [DEPENDS lib ...])
# Stops configuration when `name` is not one of VX_SOURCE_FOLDERS, or when one
# of its DEPENDS is a source folder that is not strictly earlier than `name`
# (itself included). DEPENDS entries that are not source folders, such as
# imported targets (ZLIB::ZLIB), are outside the layering and are ignored.
# All offending dependencies are reported together.
function(vx_check_layering name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "DEPENDS")
  if(DEFINED ARG_UNPARSED_ARGUMENTS)
    # Without the DEPENDS keyword the list would silently go unchecked.
    message(FATAL_ERROR "vx_check_layering(${name}): unexpected arguments "
                        "'${ARG_UNPARSED_ARGUMENTS}'; pass the libraries after DEPENDS")
  endif()

  list(FIND VX_SOURCE_FOLDERS "${name}" own)
  if(own EQUAL -1)
    message(FATAL_ERROR "library '${name}' is not in VX_SOURCE_FOLDERS, so its "
                        "place in the layering is unknown; add its folder to the list")
  endif()

  set(violations "")
  foreach(dep IN LISTS ARG_DEPENDS)
    list(FIND VX_SOURCE_FOLDERS "${dep}" pos)
    if(pos EQUAL -1)
      continue()
    elseif(pos EQUAL own)
      string(APPEND violations "\n    library '${name}' depends on itself")
    elseif(pos GREATER own)
      string(APPEND violations "\n    library '${name}' depends on '${dep}', "
                               "which comes later in VX_SOURCE_FOLDERS")
    endif()
  endforeach()

  if(NOT violations STREQUAL "")
    # Each offence sits on its own indented line: CMake reflows unindented
    # message text, which would split the names across lines.
    message(FATAL_ERROR "vx_check_layering(${name}): a library may depend only on "
                        "libraries earlier in VX_SOURCE_FOLDERS.${violations}")
  endif()
endfunction()
