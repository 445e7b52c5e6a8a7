# Plays one recording with the real game and checks how it ends. Called by ctest:
#   cmake -DDELVIX=<game> -DRECORDING=<file.rec> -DEXPECTED_OUTPUT=<file.out> -DRUN_DIR=<build dir>
#         -DWORK_DIR=<scratch dir> -DMODE=<mode> [-DWITH_XVFB=<scripts/with-xvfb.sh>]
#         [-DLAUNCHER=<program>] -P RunReplay.cmake
# LAUNCHER runs the game (node, for the web build's game); without it the game runs itself.
# Modes:
#   headless     the replay plays to its end: status 0, the end logged, standard output as recorded
#   window       the same in a real window under a virtual X server
#   terminal     the same in a real terminal (tmux, through -DIN_TERMINAL=<in-terminal.sh>)
#   tampered     one checksum in the middle is changed: status 1 and one line naming that frame
#   old-version  the header claims format version 0: refused with status 1 and one clear line
#   bad-input    as headless, with something wrong around the game; the replay must still play to
#                its end exactly as recorded, and each line of LOG_LINES (separated by '|') must be
#                in the log once (a line ending in '...' only begins so). Optional:
#                  -DASSETS_DIR=<the game's assets> -DFAULT=<kind>|<asset>[|<argument>], played from
#                      a copy of the assets with one spoilt: remove, directory, cut (keep the first
#                      <argument> bytes), copy (replace it by the asset <argument>), edit (replace
#                      what matches the regular expression <argument> by FAULT_REPLACEMENT)
#                  -DCONFIG_LINES=<lines separated by '|'> added to the game's settings
#                  -DAUDIO_DRIVER=<OpenAL driver> in place of the null device
#                  -DLOG_FILE=<path> in place of the scratch log (its lines are then not checked)
#                  -DSTDERR_LINE=<line> the one line standard error must hold (a log that cannot be
#                      written, or no assets folder, is said there)
#                  -DNO_LOG_LINE=<text> that no line of the log may hold
#                  -DFIFO=<name> a FIFO made in the scratch directory, for settings to name
#                  -DFAULT=bom|<asset> starts the asset with a UTF-8 byte order mark, and
#                      -DFAULT=no-assets|- plays with no assets folder at all
#                  -DTERMINAL_TYPE=<TERM> played in a real terminal of that type, as in terminal
#                  -DFAULT=sparse|<asset>|<bytes> grows the asset to that size, taking no room,
#                  -DFAULT=loop|- plays with an assets folder that is a link to itself,
#                  -DFAULT=keep|- plays from a whole copy of the assets, and -DFAULT=link|<asset>|<name>
#                      adds a link <name> in the scratch directory to the copy's <asset>
#                  -DKEPT=<files separated by '|'> under the scratch directory ("played.rec" is
#                      the recording played, copied there) that must be left byte for byte as they were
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

# Fails, saying `what` should hold, unless `part` occurs `expected` times in `text`.
function(expect_count text part expected what)
  count_of("${text}" "${part}" times)
  if(NOT times EQUAL expected)
    fail("counted ${times}: ${what}")
  endif()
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

# The game runs in <run>/ and finds its assets in <run>/../assets, as from the build directory.
set(run_dir "${RUN_DIR}")
if(MODE STREQUAL "bad-input" AND DEFINED FAULT)
  set(run_dir "${WORK_DIR}/run")
  file(MAKE_DIRECTORY "${run_dir}")
  file(COPY "${ASSETS_DIR}/" DESTINATION "${WORK_DIR}/assets")
  string(REPLACE "|" ";" fault "${FAULT}")
  list(GET fault 0 kind)
  list(GET fault 1 asset)
  set(spoilt "${WORK_DIR}/assets/${asset}")
  if(kind STREQUAL "no-assets")
    file(REMOVE_RECURSE "${WORK_DIR}/assets")
  elseif(kind STREQUAL "sparse")
    # Grown to <argument> bytes that take no room on disk, as a forged or broken file may be.
    list(GET fault 2 bytes)
    execute_process(COMMAND truncate -s ${bytes} "${spoilt}" RESULT_VARIABLE sparse_status)
    if(NOT sparse_status EQUAL 0)
      message(FATAL_ERROR "could not grow ${spoilt}")
    endif()
  elseif(kind STREQUAL "loop")
    file(REMOVE_RECURSE "${WORK_DIR}/assets")
    file(CREATE_LINK "assets" "${WORK_DIR}/assets" SYMBOLIC)
  elseif(kind STREQUAL "keep")
  elseif(kind STREQUAL "link")
    list(GET fault 2 link_name)
    file(CREATE_LINK "${spoilt}" "${WORK_DIR}/${link_name}" SYMBOLIC)
  elseif(kind STREQUAL "remove")
    file(REMOVE "${spoilt}")
  elseif(kind STREQUAL "directory")
    file(REMOVE "${spoilt}")
    file(MAKE_DIRECTORY "${spoilt}")
  elseif(kind STREQUAL "cut")
    # CMake's strings hold no NUL bytes, so the bytes are kept by head.
    list(GET fault 2 bytes)
    file(RENAME "${spoilt}" "${spoilt}.whole")
    execute_process(COMMAND head -c ${bytes} "${spoilt}.whole" OUTPUT_FILE "${spoilt}" RESULT_VARIABLE cut_status)
    file(REMOVE "${spoilt}.whole")
    if(NOT cut_status EQUAL 0)
      message(FATAL_ERROR "could not cut ${spoilt}")
    endif()
  elseif(kind STREQUAL "copy")
    list(GET fault 2 other)
    file(COPY_FILE "${ASSETS_DIR}/${other}" "${spoilt}")
  elseif(kind STREQUAL "bom")
    file(READ "${spoilt}" text)
    string(ASCII 239 187 191 bom)
    file(WRITE "${spoilt}" "${bom}${text}")
  elseif(kind STREQUAL "edit")
    list(GET fault 2 pattern)
    file(READ "${spoilt}" text)
    string(REGEX REPLACE "${pattern}" "${FAULT_REPLACEMENT}" text "${text}")
    file(WRITE "${spoilt}" "${text}")
  else()
    message(FATAL_ERROR "unknown fault '${kind}'")
  endif()
endif()

# A file a setting could destroy is played from a copy, and its bytes are kept to compare after.
if(DEFINED KEPT)
  set(played "${WORK_DIR}/played.rec")
  file(COPY_FILE "${RECORDING}" "${played}")
  string(REPLACE "|" ";" kept_files "${KEPT}")
  foreach(kept IN LISTS kept_files)
    file(SHA256 "${WORK_DIR}/${kept}" kept_sum_${kept})
  endforeach()
endif()

if(DEFINED FIFO)
  execute_process(COMMAND mkfifo "${WORK_DIR}/${FIFO}" RESULT_VARIABLE fifo_status)
  if(NOT fifo_status EQUAL 0)
    message(FATAL_ERROR "could not make the FIFO ${WORK_DIR}/${FIFO}")
  endif()
endif()

set(display headless)
set(launcher "${LAUNCHER}")
if(MODE STREQUAL "window")
  set(display window)
  set(launcher "${WITH_XVFB}")
elseif(MODE STREQUAL "terminal" OR DEFINED TERMINAL_TYPE)
  set(display terminal)
  set(launcher "${IN_TERMINAL}" "${WORK_DIR}/terminal")
  if(DEFINED TERMINAL_TYPE)
    list(APPEND launcher env "TERM=${TERMINAL_TYPE}")
  endif()
endif()
set(log_file "${WORK_DIR}/delvix.log")
if(DEFINED LOG_FILE)
  set(log_file "${LOG_FILE}")
endif()
set(extra_lines "")
if(DEFINED CONFIG_LINES)
  string(REPLACE "|" "\n" extra_lines "${CONFIG_LINES}\n")
endif()
file(WRITE "${WORK_DIR}/df-config.txt"
     "display = ${display}\nframe_time = 0\nreplay_file = ${played}\nlog_file = ${log_file}\n${extra_lines}")
set(ENV{DRAGONFLY_CONFIG} "${WORK_DIR}/df-config.txt")
set(ENV{DRAGONFLY_LOG} "${log_file}")
set(ENV{ALSOFT_DRIVERS} null)
if(DEFINED AUDIO_DRIVER)
  set(ENV{ALSOFT_DRIVERS} "${AUDIO_DRIVER}")
endif()

execute_process(COMMAND ${launcher} "${DELVIX}" WORKING_DIRECTORY "${run_dir}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 240)
set(log "")
# A log given in place of the scratch one may be a FIFO, which would be read forever.
if(NOT DEFINED LOG_FILE AND EXISTS "${log_file}")
  file(READ "${log_file}" log)
endif()

if(MODE STREQUAL "tampered")
  set(line "Replay: ${played}: the world differs at frame ${tampered_frame}: recorded ${forged_sum}, now ${recorded_sum}")
elseif(MODE STREQUAL "old-version")
  set(line "Replay: ${played} is a recording of format version 0; this engine plays version 1 only")
else()
  set(line "GameManager: Replay of ${played} finished after ${frames} frames")
endif()
# `line` must be in `text` once; a line ending in "..." must begin a line there once.
function(expect_once text where line)
  if(line MATCHES "^(.*)\\.\\.\\.$")
    set(part "\n${CMAKE_MATCH_1}")
  else()
    set(part "\n${line}\n")
  endif()
  expect_count("\n${text}" "${part}" 1 "${where} should hold this line once:\n  ${line}")
endfunction()

if(DEFINED STDERR_LINE)
  expect_once("${errors}" "standard error" "${STDERR_LINE}")
  expect_count("${errors}" "\n" 1 "standard error should hold one line")
endif()
if(NOT DEFINED LOG_FILE)
  expect_once("${log}" "the log" "${line}")
endif()
if(DEFINED NO_LOG_LINE)
  expect_count("${log}" "${NO_LOG_LINE}" 0 "the log should hold no line with '${NO_LOG_LINE}'")
endif()
# Whatever is wrong, the game says it in its own words: SFML's complaints would be more lines
# about the same thing (or, from a music's thread, a flood of them).
if(MODE STREQUAL "bad-input")
  expect_count("\n${log}" "\nSFML: " 0 "the log should hold no lines from SFML")
endif()
if(DEFINED LOG_LINES)
  string(REPLACE "|" ";" log_lines "${LOG_LINES}")
  foreach(log_line IN LISTS log_lines)
    expect_once("${log}" "the log" "${log_line}")
  endforeach()
endif()

foreach(kept IN LISTS kept_files)
  file(SHA256 "${WORK_DIR}/${kept}" sum)
  if(NOT sum STREQUAL kept_sum_${kept})
    fail("${WORK_DIR}/${kept} was changed")
  endif()
endforeach()

if(MODE STREQUAL "tampered" OR MODE STREQUAL "old-version")
  if(NOT status EQUAL 1)
    fail("the game should stop with status 1, but ended with '${status}'")
  endif()
  expect_count("${log}" "Replay: " 1 "the log should hold one line about the replay")
  return()
endif()

if(NOT status EQUAL 0)
  fail("the replay should end with status 0, but ended with '${status}'")
endif()
file(READ "${EXPECTED_OUTPUT}" expected)
if(NOT output STREQUAL expected)
  fail("standard output differs from ${EXPECTED_OUTPUT}, which holds:\n${expected}")
endif()
