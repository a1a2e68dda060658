# cmake -DWORK=<folder> -P same_inputs_twice.cmake -- <a fuzz target's run, writing into WORK/corpus>
# Runs the command, which turns the target's input trace on (input_trace.cpp), twice, each time
# from an emptied WORK/corpus, and fails unless both runs succeed and print the same inputs in the
# same order. The second run is started with more in this script's own environment, which the
# command must keep from the target (a longer environment moves where its stack starts). Each run's
# trace is kept in WORK/first.trace and WORK/second.trace.
set(command "")
set(in_command FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last_argument})
  if(in_command)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(in_command TRUE)
  endif()
endforeach()
if(NOT command OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DWORK=<folder> -P same_inputs_twice.cmake -- <command>")
endif()

foreach(run IN ITEMS first second)
  if(run STREQUAL second)
    string(REPEAT "padding" 16 padding)
    set(ENV{HALVROST_FUZZ_CALLER_PADDING} "${padding}")
  endif()
  file(REMOVE_RECURSE "${WORK}/corpus")
  file(MAKE_DIRECTORY "${WORK}/corpus")
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCHALL "input [0-9]+: [0-9]+ bytes, hash [0-9a-f]+\n" ${run}_inputs "${output}")
  list(LENGTH ${run}_inputs ${run}_count)
  string(REGEX MATCH "INFO: Seed: [0-9]+" seed "${output}")
  message(STATUS "${run} run: ${seed}, ${${run}_count} inputs")
  # libFuzzer's own output, for a run that failed, without the trace's many lines.
  string(REGEX REPLACE "input [0-9]+: [0-9]+ bytes, hash [0-9a-f]+\n" "" fuzzer_output "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${status}):\n${fuzzer_output}")
  endif()
  if(${run}_count EQUAL 0)
    message(FATAL_ERROR "the ${run} run printed no inputs:\n${fuzzer_output}")
  endif()
  string(JOIN "" ${run}_text ${${run}_inputs})
  file(WRITE "${WORK}/${run}.trace" "${${run}_text}")
endforeach()

if(NOT first_text STREQUAL second_text)
  foreach(first second IN ZIP_LISTS first_inputs second_inputs)
    if(NOT first STREQUAL second)
      string(STRIP "${first}" first)
      string(STRIP "${second}" second)
      message(FATAL_ERROR "the runs took different inputs, first \"${first}\" against \"${second}\" "
                          "(${first_count} and ${second_count} inputs; traces in ${WORK})")
    endif()
  endforeach()
endif()
