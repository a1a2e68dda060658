# The test sources check: cmake -DSOURCE_DIR=<project> -P CheckTestSources.cmake
# The test programs compile their sources in batches, one translation unit each, so a test source
# may not open a whole namespace at file scope: beside another source's same-named constant, the
# names a using-directive brings in quietly lose. Name them one by one (a clash then fails to
# compile). The standard literal namespaces hold only suffixes and stay allowed. Fuzz targets are
# programs of their own and are not batched.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp")
list(FILTER files EXCLUDE REGEX "^tests/fuzz/")
set(violations "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^using namespace ")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^using namespace std::[a-z_]*literals;")
      list(APPEND violations "${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "using-directives at file scope in test sources:\n${text}")
endif()
