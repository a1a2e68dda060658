# The layering test: cmake -DSOURCE_DIR=<project> -P CheckLayering.cmake
# Checks every #include of src/ against the table of cmake/Layering.cmake:
# - "<subsystem>/..." only of the file's own subsystem or one it may use;
# - SDL, OpenGL and Dear ImGui headers only in their back-end files;
# - a private header (in an internal/ folder, or named *_internal.h) only from its own folder.
# Lists every violation and fails when there is one.
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
include(Layering)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(violations "")
foreach(file IN LISTS files)
  string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" own "${file}")
  get_filename_component(folder "${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
      set(used "${CMAKE_MATCH_2}")
      if(used IN_LIST HALVROST_SUBSYSTEMS AND NOT used STREQUAL own AND NOT used IN_LIST HALVROST_MAY_USE_${own})
        list(APPEND violations "${file}: ${own} may not include ${header}")
      endif()
      if(header MATCHES "^(.*)/internal/" OR header MATCHES "^(.*)/[^/]+_internal\\.h$")
        set(home "src/${CMAKE_MATCH_1}")
        if(NOT folder STREQUAL home AND NOT folder MATCHES "^${home}/")
          list(APPEND violations "${file}: ${header} is private to ${home}")
        endif()
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "${HALVROST_BACKEND_INCLUDE_REGEX}" AND NOT file MATCHES "${HALVROST_BACKEND_FILE_REGEX}")
        list(APPEND violations "${file}: <${header}> only in a back-end file (*_sdl.cpp, gl/...)")
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "Layering violations:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "layering: ${count} files of src/ keep to cmake/Layering.cmake")
