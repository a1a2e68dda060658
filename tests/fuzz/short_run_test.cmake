# cmake -DWORK=<scratch folder> -P short_run_test.cmake
# Checks short_run.cmake on a table of named cases, each over a stand-in for a fuzz target: this
# script again (with STAND_IN set), which prints the libFuzzer output and input trace of the case's
# first run, or of its second when it finds the padding that short_run.cmake puts into the second
# run's environment, and fails when the case says that run fails. Fails naming every case whose
# outcome or message is not the expected one.
if(STAND_IN)
  set(run first)
  if(DEFINED ENV{HALVROST_FUZZ_CALLER_PADDING})
    set(run second)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${STAND_IN}/${run}")
  if(EXISTS "${STAND_IN}/${run}.fails")
    message(FATAL_ERROR "stand-in: the ${run} run fails")
  endif()
  return()
endif()
if(NOT WORK)
  message(FATAL_ERROR "usage: cmake -DWORK=<scratch folder> -P short_run_test.cmake")
endif()

# libFuzzer's output around the input trace: its seed line, and its count of runs at the end
# unless `ran` is "unsaid".
function(fuzzer_output ran trace out)
  set(text "INFO: Seed: 7\n${trace}")
  if(NOT ran STREQUAL "unsaid")
    string(APPEND text "#${ran}\tDONE   cov: 1 ft: 1 corp: 1/1b\nDone ${ran} runs in 1 second(s)\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(failed_cases "")
# check_case(<name> [TWICE] [FIRST_FAILS] [SECOND_FAILS] FIRST <runs> [FIRST_TRACE <trace>]
#            [SECOND <runs> [SECOND_TRACE <trace>]] EXPECT PASS|FAIL MESSAGE <regex>): the runs against
# a count of 3 inputs and a 30 s cap.
function(check_case name)
  cmake_parse_arguments(CASE "TWICE;FIRST_FAILS;SECOND_FAILS" "FIRST;FIRST_TRACE;SECOND;SECOND_TRACE;EXPECT;MESSAGE"
                        "" ${ARGN})
  set(folder "${WORK}/${name}")
  string(REPLACE " " "_" folder "${folder}")
  file(REMOVE_RECURSE "${folder}")
  foreach(run IN ITEMS first second)
    string(TOUPPER ${run} RUN)
    if(DEFINED CASE_${RUN})
      fuzzer_output(${CASE_${RUN}} "${CASE_${RUN}_TRACE}" text)
      file(WRITE "${folder}/${run}" "${text}")
    endif()
    if(CASE_${RUN}_FAILS)
      file(WRITE "${folder}/${run}.fails" "")
    endif()
  endforeach()
  set(twice "")
  if(CASE_TWICE)
    set(twice -DTWICE=ON)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DWORK=${folder} ${twice} -P ${CMAKE_CURRENT_LIST_DIR}/short_run.cmake --
                          ${CMAKE_COMMAND} -DSTAND_IN=${folder} -P ${CMAKE_CURRENT_LIST_FILE} -- -runs=3
                          -max_total_time=30
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(outcome PASS)
  if(NOT status EQUAL 0)
    set(outcome FAIL)
  endif()
  string(REGEX REPLACE "[ \n]+" " " output "${output}")  # CMake wraps its messages' lines
  if(NOT outcome STREQUAL CASE_EXPECT OR NOT output MATCHES "${CASE_MESSAGE}")
    list(APPEND failed_cases "${name}: ${outcome} (expected ${CASE_EXPECT}, saying \"${CASE_MESSAGE}\"):\n${output}")
    set(failed_cases "${failed_cases}" PARENT_SCOPE)
  endif()
endfunction()

set(probe "input 1: stack 0x7ffc, 2 threads, 2 at the start\n")
set(one "input 1: 0 bytes, hash 0000000000000001\n")
set(two "input 2: 4 bytes, hash 0000000000000002\n")
set(three "input 3: 9 bytes, hash 0000000000000003\n")
set(other_two "input 2: 4 bytes, hash 00000000000000ff\n")

check_case("a whole run passes" FIRST 3 EXPECT PASS MESSAGE "Done 3 runs")
check_case("a corpus of more seeds than the count passes" FIRST 5 EXPECT PASS MESSAGE "Done 5 runs")
check_case("a run the cap cut passes and says so" FIRST 2
           EXPECT PASS MESSAGE "the short run was cut by the time cap \\(30 s\\) after 2 of its 3 inputs")
check_case("a failed run fails with libFuzzer's output" FIRST_FAILS FIRST 1
           EXPECT FAIL MESSAGE "the short run failed .*INFO: Seed: 7")
check_case("a run that says nothing of its inputs fails" FIRST unsaid
           EXPECT FAIL MESSAGE "the short run did not say how many inputs it ran")

check_case("the same inputs twice pass" TWICE FIRST 3 FIRST_TRACE "${probe}${one}${two}${three}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}${three}" EXPECT PASS MESSAGE "Done 3 runs")
check_case("a cut first run is compared over the inputs both ran" TWICE FIRST 2 FIRST_TRACE "${probe}${one}${two}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}${three}"
           EXPECT PASS MESSAGE "the first run was cut by the time cap \\(30 s\\) after 2 of its 3 inputs")
check_case("a cut second run is compared over the inputs both ran" TWICE
           FIRST 3 FIRST_TRACE "${probe}${one}${two}${three}" SECOND 1 SECOND_TRACE "${probe}${one}"
           EXPECT PASS MESSAGE "the second run was cut .* after 1 of its 3 inputs")
check_case("a difference within the inputs both ran fails" TWICE FIRST 2 FIRST_TRACE "${probe}${one}${other_two}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}${three}"
           EXPECT FAIL MESSAGE "the runs differ at trace line 3: \"input 2: 4 bytes, hash 00000000000000ff\"")
check_case("a moved stack fails" TWICE FIRST 3 FIRST_TRACE "${probe}${one}${two}${three}"
           SECOND 3 SECOND_TRACE "input 1: stack 0x7ff0, 2 threads, 2 at the start\n${one}${two}${three}"
           EXPECT FAIL MESSAGE "differ at trace line 1")
check_case("whole runs that traced other lines after the same inputs fail" TWICE
           FIRST 3 FIRST_TRACE "${probe}${one}${two}${three}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}${three}input 4: after an allocator purge\n"
           EXPECT FAIL MESSAGE "the runs traced 4 and 5 lines, neither cut")
check_case("a trace that misses inputs fails" TWICE FIRST 3 FIRST_TRACE "${probe}${one}${two}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}"
           EXPECT FAIL MESSAGE "the first run traced 2 of the 3 inputs it ran")
check_case("a run that printed no inputs fails" TWICE FIRST 3 SECOND 3
           EXPECT FAIL MESSAGE "the first run printed no inputs")
check_case("a failed second run fails" TWICE SECOND_FAILS FIRST 3 FIRST_TRACE "${probe}${one}${two}${three}"
           SECOND 2 SECOND_TRACE "${probe}${one}${two}" EXPECT FAIL MESSAGE "the second run failed .*INFO: Seed: 7")
check_case("a thread started before the first input fails" TWICE
           FIRST 3 FIRST_TRACE "input 1: stack 0x7ffc, 3 threads, 2 at the start\n${one}${two}${three}"
           SECOND 3 SECOND_TRACE "input 1: stack 0x7ffc, 3 threads, 2 at the start\n${one}${two}${three}"
           EXPECT FAIL MESSAGE "the first run had 3 threads at its first input, 2 at its start")
check_case("a purge within the inputs both ran fails" TWICE
           FIRST 3 FIRST_TRACE "${probe}${one}input 2: after an allocator purge\n${two}${three}"
           SECOND 3 SECOND_TRACE "${probe}${one}${two}${three}"
           EXPECT FAIL MESSAGE "\"input 2: after an allocator purge\"")

if(failed_cases)
  list(JOIN failed_cases "\n" failed_cases)
  message(FATAL_ERROR "${failed_cases}")
endif()
