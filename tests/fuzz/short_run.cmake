# cmake -DWORK=<folder> [-DTWICE=ON] -P short_run.cmake -- <a fuzz target's short run, writing into WORK/corpus>
# Runs a fuzz target's short run from an emptied WORK/corpus, shows libFuzzer's output, and fails
# when the run fails (a crash, a leak, a sanitizer's report) or says nothing of the inputs it ran.
# The run stops after its count of inputs (-runs=M) or at the time cap (-max_total_time=S),
# whichever comes first; a run that the cap ended tried the first inputs of the whole run, so it
# passes and says so: "the short run was cut by the time cap (S s) after N of its M inputs".
# With TWICE, the command turns the input trace on (input_trace.cpp) and runs twice, the second
# time with more in this script's own environment, which the command must keep from the target (a
# longer environment moves where its stack starts). The check fails unless both runs trace the
# same lines over the inputs both ran: all of them, when neither run was cut. Each run's trace is
# kept in WORK/first.trace and WORK/second.trace.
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
foreach(argument IN LISTS command)
  if(argument MATCHES "^-runs=([0-9]+)$")
    set(inputs ${CMAKE_MATCH_1})
  elseif(argument MATCHES "^-max_total_time=([0-9]+)$")
    set(cap ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT command OR NOT WORK OR NOT DEFINED inputs OR NOT DEFINED cap)
  message(FATAL_ERROR "usage: cmake -DWORK=<folder> [-DTWICE=ON] -P short_run.cmake -- "
                      "<command with -runs=M and -max_total_time=S>")
endif()

# Every line of the input trace begins so.
set(trace_line "input [0-9]+: [^\n]*\n")

# Runs the command as `run` ("short", "first" or "second") and sets <run>_trace (its trace lines),
# <run>_inputs (the inputs it traced), <run>_ran (the inputs libFuzzer ran) and <run>_cut.
function(short_run run)
  file(REMOVE_RECURSE "${WORK}/corpus")
  file(MAKE_DIRECTORY "${WORK}/corpus")
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCHALL "${trace_line}" trace "${output}")
  # libFuzzer's own output, without the trace's many lines.
  string(REGEX REPLACE "${trace_line}" "" fuzzer_output "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${status}):\n${fuzzer_output}")
  endif()
  if(NOT fuzzer_output MATCHES "\nDone ([0-9]+) runs in [0-9]+ second")
    message(FATAL_ERROR "the ${run} run did not say how many inputs it ran:\n${fuzzer_output}")
  endif()
  set(ran ${CMAKE_MATCH_1})
  message("${fuzzer_output}")
  # libFuzzer counts every input it runs, the seeds included, as the trace does; a corpus of more
  # seeds than the count runs them all.
  set(cut FALSE)
  if(ran LESS inputs)
    set(cut TRUE)
    message(STATUS "the ${run} run was cut by the time cap (${cap} s) after ${ran} of its ${inputs} inputs")
  endif()
  # Any thread that libFuzzer starts wakes on the clock: its memory watch does.
  if(trace MATCHES "^input 1: stack [^,]*, ([0-9]+) threads, ([0-9]+) at the start" AND
     NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "the ${run} run had ${CMAKE_MATCH_1} threads at its first input, ${CMAKE_MATCH_2} at its "
                        "start: libFuzzer's memory watch, a thread that wakes on the clock, may steer its inputs")
  endif()
  string(REGEX MATCHALL "input [0-9]+: [0-9]+ bytes, hash" traced_inputs "${trace}")
  list(LENGTH traced_inputs traced_count)
  set(${run}_trace "${trace}" PARENT_SCOPE)
  set(${run}_inputs ${traced_count} PARENT_SCOPE)
  set(${run}_cut ${cut} PARENT_SCOPE)
  set(${run}_ran ${ran} PARENT_SCOPE)
endfunction()

if(NOT TWICE)
  short_run(short)
  return()
endif()

foreach(run IN ITEMS first second)
  if(run STREQUAL second)
    string(REPEAT "padding" 16 padding)
    set(ENV{HALVROST_FUZZ_CALLER_PADDING} "${padding}")
  endif()
  short_run(${run})
  if(${run}_inputs EQUAL 0)
    message(FATAL_ERROR "the ${run} run printed no inputs")
  endif()
  if(NOT ${run}_inputs EQUAL ${run}_ran)
    message(FATAL_ERROR "the ${run} run traced ${${run}_inputs} of the ${${run}_ran} inputs it ran")
  endif()
  string(JOIN "" ${run}_text ${${run}_trace})
  file(WRITE "${WORK}/${run}.trace" "${${run}_text}")
endforeach()

# A cut run's trace is the start of the whole run's: the longer trace is compared over the
# shorter one's length, which ends with a whole line.
string(LENGTH "${first_text}" first_length)
string(LENGTH "${second_text}" second_length)
set(compared_length ${first_length})
if(second_length LESS first_length)
  set(compared_length ${second_length})
endif()
if(first_cut OR second_cut)
  string(SUBSTRING "${first_text}" 0 ${compared_length} first_text)
  string(SUBSTRING "${second_text}" 0 ${compared_length} second_text)
  message(STATUS "the runs are compared over the inputs both ran")
endif()
if(first_text STREQUAL second_text)
  return()
endif()
list(LENGTH first_trace first_lines)
list(LENGTH second_trace second_lines)
set(line 0)
foreach(first second IN ZIP_LISTS first_trace second_trace)
  math(EXPR line "${line} + 1")
  if(NOT first STREQUAL second)
    string(STRIP "${first}" first_differing)
    string(STRIP "${second}" second_differing)
    break()
  endif()
endforeach()
if(first_differing STREQUAL "" OR second_differing STREQUAL "")
  message(FATAL_ERROR "the runs traced ${first_lines} and ${second_lines} lines, neither cut (traces in ${WORK})")
endif()
message(FATAL_ERROR "the runs differ at trace line ${line}: \"${first_differing}\" against \"${second_differing}\" "
                    "(${first_inputs} and ${second_inputs} inputs; traces in ${WORK})")
