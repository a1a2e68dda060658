# Helpers that keep each subsystem's CMakeLists to a line or two.
include(Layering)

function(halvrost_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # No fused multiply-add: the same events give the same picture whatever the compiler and machine.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's object-size analyses report standard-library string and algorithm code at -O2 and
    # above (known false positives); keep them visible but not fatal.
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overread
                           -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
endfunction()

# The include root of one subsystem: a folder holding only a link named <subsystem> to
# src/<subsystem>, so that a target sees the headers of the subsystems it links and no others.
function(halvrost_include_root subsystem out)
  set(root "${PROJECT_BINARY_DIR}/include/${subsystem}")
  if(NOT EXISTS "${root}/${subsystem}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${subsystem}" "${root}/${subsystem}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# Sources of src/<subsystem>/ that belong to a back end (SDL, OpenGL, Dear ImGui) and so to its
# own target, never to the plain library.
set(HALVROST_BACKEND_SOURCE_REGEX "(_sdl\\.cpp|/gl/[^/]+\\.cpp|_imgui\\.cpp)$")
set(HALVROST_BACKEND_HEADER_REGEX "(_sdl\\.h|/gl/[^/]+\\.h|_imgui\\.h)$")

# halvrost_add_library(<subsystem> [DEPENDS <subsystem>...] [LIBS <other targets>...])
# Builds every .cpp of src/<subsystem>/ except the back-end files into the static library
# halvrost_<subsystem>. Its include path names only its own headers and those of DEPENDS (and
# what they depend on), so an include of any other subsystem fails to compile. DEPENDS must lie
# within the layering table; LIBS are linked privately.
function(halvrost_add_library subsystem)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  foreach(dep IN LISTS ARG_DEPENDS)
    if(NOT dep IN_LIST HALVROST_MAY_USE_${subsystem})
      message(FATAL_ERROR "${subsystem} may not depend on ${dep} (cmake/Layering.cmake)")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "${HALVROST_BACKEND_SOURCE_REGEX}")
  set(target halvrost_${subsystem})
  add_library(${target} STATIC ${sources})
  halvrost_include_root(${subsystem} root)
  target_include_directories(${target} PUBLIC "${root}")
  halvrost_target_defaults(${target})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC halvrost_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  endif()
  halvrost_add_headers_check(${subsystem})
endfunction()

# halvrost_add_backend(<subsystem> <backend> LIBS <targets>...)
# Builds the back-end files of src/<subsystem>/ whose names end in _<backend>.cpp (or that lie in
# a <backend>/ folder) into halvrost_<subsystem>_<backend>, on top of halvrost_<subsystem>, with
# the back end's libraries linked privately: nothing above sees their headers.
function(halvrost_add_backend subsystem backend)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources INCLUDE REGEX "(_${backend}\\.cpp|/${backend}/[^/]+\\.cpp)$")
  set(target halvrost_${subsystem}_${backend})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC halvrost_${subsystem} PRIVATE ${ARG_LIBS})
  halvrost_target_defaults(${target})
  halvrost_add_headers_check(${subsystem} BACKEND ${backend} LIBS ${ARG_LIBS})
endfunction()

# The SDL back end of a subsystem (its *_sdl.cpp files), SDL2 linked privately.
function(halvrost_add_sdl_backend subsystem)
  find_package(SDL2 REQUIRED)
  halvrost_add_backend(${subsystem} sdl LIBS SDL2::SDL2)
endfunction()

# The headers check: every header of src/<subsystem>/ compiled on its own (twice, so a missing
# #pragma once shows too), with only the include path of halvrost_<subsystem>. A header that
# needs an include it does not make fails the build. Back-end headers are checked apart, with the
# back end's libraries (BACKEND <backend> LIBS <targets>...).
function(halvrost_add_headers_check subsystem)
  if(NOT HALVROST_HEADERS_CHECK)
    return()
  endif()
  cmake_parse_arguments(ARG "" "BACKEND" "LIBS" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/src"
       "${PROJECT_SOURCE_DIR}/src/${subsystem}/*.h")
  set(target halvrost_${subsystem}_headers_check)
  set(library halvrost_${subsystem})
  if(ARG_BACKEND)
    list(FILTER headers INCLUDE REGEX "(_${ARG_BACKEND}\\.h|/${ARG_BACKEND}/[^/]+\\.h)$")
    set(target halvrost_${subsystem}_${ARG_BACKEND}_headers_check)
    set(library halvrost_${subsystem}_${ARG_BACKEND} ${ARG_LIBS})
  else()
    list(FILTER headers EXCLUDE REGEX "${HALVROST_BACKEND_HEADER_REGEX}")
  endif()
  set(sources "")
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/headers_check/${name}.cpp")
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    if(EXISTS "${source}")
      file(READ "${source}" old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${source}" "${text}")
    endif()
    list(APPEND sources "${source}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE ${library})
  halvrost_target_defaults(${target})
endfunction()

# Links the target with the halvrost libraries, the sample data and the test support its source
# includes (and the local headers it includes, one level down), and with nothing else of ours.
function(halvrost_link_used target source)
  get_filename_component(dir "${source}" DIRECTORY)
  file(STRINGS "${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"([^/\"]+)\"" AND EXISTS "${dir}/${CMAKE_MATCH_1}")
      file(STRINGS "${dir}/${CMAKE_MATCH_1}" more REGEX "^#include \"")
      list(APPEND includes ${more})
    endif()
  endforeach()
  set(libs "")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"([a-z-]+)/")
      set(used "${CMAKE_MATCH_1}")
      if(used STREQUAL "sample-data")
        list(APPEND libs halvrost_sample_data)
      elseif(used STREQUAL "support")
        list(APPEND libs halvrost_test_support)
      elseif(TARGET halvrost_${used})
        list(APPEND libs halvrost_${used})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
