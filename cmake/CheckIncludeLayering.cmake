# Include layering of the engine sources.
#
#   cmake -DSOURCE_ROOT=<dir> "-DORDER=platform;core;..." -P cmake/CheckIncludeLayering.cmake
#
# ORDER lists the source folders lowest first (VX_SOURCE_FOLDERS). It may also
# be separated by commas, which passes through add_test() and shells intact.
#
# A file under SOURCE_ROOT/<own>/ may include, as "folder/...", only folders
# that come before <own> in ORDER, or <own> itself. Every *.h, *.hpp, *.cpp
# and *.inl below each listed folder is scanned for quoted includes whose first
# path component is a folder later in ORDER. Each such back-edge is reported as
#   <file relative to SOURCE_ROOT>:<line>: includes "<path>" from library '<X>', which comes after '<own>'
# and the script fails with all of them; otherwise it prints a one-line summary.
#
# Folders of ORDER without a directory are skipped, since the list may name a
# folder before it has code. Includes of anything that is not a folder in
# ORDER (<vector>, "SDL.h") are not layering edges. Only directive lines are
# read: an include behind // is ignored, but block comments and #if 0 are not
# understood.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_ROOT)
  message(FATAL_ERROR "SOURCE_ROOT must name the folder that holds the source folders")
elseif(NOT IS_DIRECTORY "${SOURCE_ROOT}")
  message(FATAL_ERROR "SOURCE_ROOT '${SOURCE_ROOT}' is not a folder")
endif()
# Relative to the working folder; file(GLOB RELATIVE) needs a full path.
cmake_path(ABSOLUTE_PATH SOURCE_ROOT NORMALIZE)
if(NOT DEFINED ORDER)
  message(FATAL_ERROR "ORDER must list the source folders, lowest first")
endif()
string(REPLACE "," ";" order "${ORDER}")
list(REMOVE_ITEM order "")
if(order STREQUAL "")
  message(FATAL_ERROR "ORDER names no folders")
endif()
foreach(folder IN LISTS order)
  # The names go into a regular expression unescaped.
  if(NOT folder MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "ORDER entry '${folder}' is not a plain folder name")
  endif()
endforeach()
set(distinct "${order}")
list(REMOVE_DUPLICATES distinct)
if(NOT distinct STREQUAL order)
  message(FATAL_ERROR "ORDER names a folder twice, so its place is ambiguous: '${ORDER}'")
endif()

set(checked 0)
set(found 0)
set(report "")
set(later "${order}")
foreach(own IN LISTS order)
  list(POP_FRONT later)
  if(NOT IS_DIRECTORY "${SOURCE_ROOT}/${own}")
    continue()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_ROOT}"
       "${SOURCE_ROOT}/${own}/*.h" "${SOURCE_ROOT}/${own}/*.hpp"
       "${SOURCE_ROOT}/${own}/*.cpp" "${SOURCE_ROOT}/${own}/*.inl")
  list(SORT files)
  list(LENGTH files count)
  math(EXPR checked "${checked} + ${count}")
  if(later STREQUAL "")
    continue()
  endif()

  # Matches one include directive of a later folder, from the start of its
  # line: group 2 is the included path, group 3 its folder.
  string(JOIN "|" later_folders ${later})
  set(directive "(^|\n)[ \t]*#[ \t]*include[ \t]*\"((${later_folders})/[^\"\n]*)\"")

  foreach(file IN LISTS files)
    # The text is never split into a CMake list, where its semicolons,
    # brackets and backslashes would merge or split lines; instead each match
    # is located in the text and the newlines before it are counted.
    file(READ "${SOURCE_ROOT}/${file}" text)
    set(line 1)
    while(text MATCHES "${directive}")
      set(hit "${CMAKE_MATCH_0}")
      set(path "${CMAKE_MATCH_2}")
      set(lib "${CMAKE_MATCH_3}")
      # The first occurrence of the matched text is the match itself: any
      # earlier copy of it would have matched first.
      string(FIND "${text}" "${hit}" at)
      string(LENGTH "${hit}" length)
      math(EXPR end "${at} + ${length}")
      string(SUBSTRING "${text}" 0 ${end} head)
      string(REGEX REPLACE "[^\n]+" "" newlines "${head}")
      string(LENGTH "${newlines}" skipped)
      math(EXPR line "${line} + ${skipped}")
      # Indented, so that CMake prints the line as is rather than reflowing it.
      string(APPEND report "\n  ${file}:${line}: includes \"${path}\" "
                           "from library '${lib}', which comes after '${own}'")
      math(EXPR found "${found} + 1")
      # Resume after the match. The cut falls inside a line, so the marker
      # keeps the rest of that line from passing for the start of one.
      string(SUBSTRING "${text}" ${end} -1 text)
      string(PREPEND text "~")
    endwhile()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "include layering: ${found} back-edges in ${checked} files checked; "
                      "a file may include only its own folder and folders earlier in ORDER:"
                      "${report}")
endif()
message(STATUS "include layering: ${checked} files checked, no back-edges")
