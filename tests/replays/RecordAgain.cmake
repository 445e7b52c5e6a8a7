# Records a plan again and compares the result with the committed recording: the recordings are
# what their plans give, and a plan changed without re-recording shows up. Called by ctest:
#   cmake -DRECORDER=<delvix_record> -DPLAN=<NAME.plan> -DRECORDING=<NAME.rec> -DEXPECTED_OUTPUT=<NAME.out>
#         -DRUN_DIR=<build dir> -DWORK_DIR=<scratch dir> -P RecordAgain.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(again "${WORK_DIR}/again.rec")
set(ENV{DRAGONFLY_LOG} "${WORK_DIR}/delvix_record.log")
execute_process(COMMAND "${RECORDER}" "${PLAN}" "${again}" WORKING_DIRECTORY "${RUN_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "recording ${PLAN} failed with '${status}':\n${errors}")
endif()
file(READ "${again}" recorded)
file(READ "${RECORDING}" committed)
if(NOT recorded STREQUAL committed)
  message(FATAL_ERROR "${PLAN} now records something else than ${RECORDING}; "
                      "re-record it on purpose (tests/replays/README.md). Recorded: ${again}")
endif()
file(READ "${EXPECTED_OUTPUT}" expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the game printed\n${output}\nwhere ${EXPECTED_OUTPUT} holds\n${expected}")
endif()
