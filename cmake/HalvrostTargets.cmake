# Helpers that keep each subsystem's CMakeLists to a line or two.

function(halvrost_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's object-size analyses report standard-library string and algorithm code at -O2 and
    # above (known false positives); keep them visible but not fatal.
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overread
                           -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
endfunction()

# halvrost_add_library(<subsystem> [DEPENDS <subsystem>...] [LIBS <other targets>...])
# Builds every .cpp of src/<subsystem>/ into the static library halvrost_<subsystem>; SDL back-end
# files (*_sdl.cpp) are left to halvrost_add_sdl_backend.
function(halvrost_add_library subsystem)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "_sdl\\.cpp$")
  set(target halvrost_${subsystem})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  halvrost_target_defaults(${target})
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC halvrost_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HALVROST_LIBRARIES ${target})
endfunction()

# halvrost_add_sdl_backend(<subsystem>)
# Builds the *_sdl.cpp files of src/<subsystem>/ into halvrost_<subsystem>_sdl, on top of
# halvrost_<subsystem>, with SDL2 linked privately so the plain library never needs it.
function(halvrost_add_sdl_backend subsystem)
  find_package(SDL2 REQUIRED)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_sdl.cpp")
  set(target halvrost_${subsystem}_sdl)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC halvrost_${subsystem} PRIVATE SDL2::SDL2)
  halvrost_target_defaults(${target})
  set_property(GLOBAL APPEND PROPERTY HALVROST_LIBRARIES ${target})
endfunction()

# Every halvrost library built so far; fuzz targets and benchmarks link them all.
function(halvrost_all_libraries out)
  get_property(libs GLOBAL PROPERTY HALVROST_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
