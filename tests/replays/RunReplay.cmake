# Plays one recording with the real game and checks how it ends. Called by ctest:
#   cmake -DDELVIX=<game> -DRECORDING=<file.rec> -DEXPECTED_OUTPUT=<file.out> -DRUN_DIR=<build dir>
#         -DWORK_DIR=<scratch dir> -DMODE=<mode> [-DXVFB_RUN=<xvfb-run>] -P RunReplay.cmake
# Modes:
#   headless     the replay plays to its end: status 0, the end logged, standard output as recorded
#   window       the same in a real window under a virtual X server
#   tampered     one checksum in the middle is changed: status 1 and one line naming that frame
#   old-version  the header claims format version 0: refused with status 1 and one clear line
cmake_minimum_required(VERSION 3.20)

function(fail reason)
  message(FATAL_ERROR "${reason}\n--- log ---\n${log}\n--- standard output ---\n${output}\n"
                      "--- standard error ---\n${errors}")
endfunction()

# How often `part` occurs in `text`.
function(count_of text part result)
  string(LENGTH "${text}" whole)
  string(REPLACE "${part}" "" rest "${text}")
  string(LENGTH "${rest}" left)
  string(LENGTH "${part}" one)
  math(EXPR count "(${whole} - ${left}) / ${one}")
  set(${result} ${count} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(READ "${RECORDING}" recording)
if(NOT recording MATCHES "\nend ([0-9]+)\n$")
  message(FATAL_ERROR "${RECORDING} has no end line")
endif()
set(frames ${CMAKE_MATCH_1})

set(played "${RECORDING}")
if(MODE STREQUAL "tampered")
  math(EXPR tampered_frame "${frames} / 2")
  if(NOT recording MATCHES "\n${tampered_frame} sum ([0-9a-f]+)\n")
    message(FATAL_ERROR "${RECORDING} has no checksum for frame ${tampered_frame}")
  endif()
  set(recorded_sum ${CMAKE_MATCH_1})
  string(SUBSTRING "${recorded_sum}" 1 -1 tail)
  if(recorded_sum MATCHES "^0")
    set(forged_sum "f${tail}")
  else()
    set(forged_sum "0${tail}")
  endif()
  string(REPLACE "\n${tampered_frame} sum ${recorded_sum}\n" "\n${tampered_frame} sum ${forged_sum}\n"
                 recording "${recording}")
  set(played "${WORK_DIR}/tampered.rec")
  file(WRITE "${played}" "${recording}")
elseif(MODE STREQUAL "old-version")
  string(REGEX REPLACE "^df-recording version [0-9]+ " "df-recording version 0 " recording "${recording}")
  set(played "${WORK_DIR}/old-version.rec")
  file(WRITE "${played}" "${recording}")
endif()

set(display headless)
set(launcher "")
if(MODE STREQUAL "window")
  set(display window)
  set(launcher "${XVFB_RUN}" -a)
endif()
set(log_file "${WORK_DIR}/delvix.log")
file(WRITE "${WORK_DIR}/df-config.txt"
     "display = ${display}\nframe_time = 0\nreplay_file = ${played}\nlog_file = ${log_file}\n")
set(ENV{DRAGONFLY_CONFIG} "${WORK_DIR}/df-config.txt")
set(ENV{DRAGONFLY_LOG} "${log_file}")
set(ENV{ALSOFT_DRIVERS} null)

execute_process(COMMAND ${launcher} "${DELVIX}" WORKING_DIRECTORY "${RUN_DIR}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
set(log "")
if(EXISTS "${log_file}")
  file(READ "${log_file}" log)
endif()

if(MODE STREQUAL "tampered")
  set(line "Replay: ${played}: the world differs at frame ${tampered_frame}: recorded ${forged_sum}, now ${recorded_sum}")
elseif(MODE STREQUAL "old-version")
  set(line "Replay: ${played} is a recording of format version 0; this engine plays version 1 only")
else()
  set(line "GameManager: Replay of ${played} finished after ${frames} frames")
endif()
count_of("${log}" "${line}" times)
if(NOT times EQUAL 1)
  fail("the log should hold this line once, but holds it ${times} times:\n  ${line}")
endif()

if(MODE STREQUAL "tampered" OR MODE STREQUAL "old-version")
  if(NOT status EQUAL 1)
    fail("the game should stop with status 1, but ended with '${status}'")
  endif()
  count_of("${log}" "Replay: " replay_lines)
  if(NOT replay_lines EQUAL 1)
    fail("one line about the replay was expected, ${replay_lines} were written")
  endif()
  return()
endif()

if(NOT status EQUAL 0)
  fail("the replay should end with status 0, but ended with '${status}'")
endif()
file(READ "${EXPECTED_OUTPUT}" expected)
if(NOT output STREQUAL expected)
  fail("standard output differs from ${EXPECTED_OUTPUT}, which holds:\n${expected}")
endif()
