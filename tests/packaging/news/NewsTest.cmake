# NEWS as the build reads it: a good file gives every release, newest first, to the software
# centre's list and to the changelog; a faulty one stops the build with a line naming the fault.
#   cmake -DSOURCE_DIR=DIR -DWORK_DIR=DIR -P NewsTest.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
cmake_minimum_required(VERSION 3.20)

# Reads `text` as NEWS; the read must succeed or not as `succeeds` says, and each further argument
# must stand in what it made (or, when it failed, in its error).
function(expect_news name text succeeds)
  file(WRITE ${WORK_DIR}/${name}.news "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DNEWS=${WORK_DIR}/${name}.news -DOUT=${WORK_DIR}/${name}.out
                          -DSOURCE_DIR=${SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/ReadNews.cmake
                  RESULT_VARIABLE status ERROR_VARIABLE printed OUTPUT_QUIET)
  if(status EQUAL 0)
    file(READ ${WORK_DIR}/${name}.out printed)
  endif()
  if((status EQUAL 0) AND NOT succeeds OR (NOT status EQUAL 0) AND succeeds)
    message(SEND_ERROR "${name}: read with status ${status}:\n${printed}")
    return()
  endif()
  if(NOT succeeds)
    # CMake wraps an error's lines anew.
    string(REGEX REPLACE "[ \n]+" " " printed "${printed}")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${printed}" "${expected}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: '${expected}' not in:\n${printed}")
    endif()
  endforeach()
endfunction()

expect_news(two-releases
  "Delvix 1.1.0 (2027-02-01)\n  * Deeper levels & a <faster> clock, with a note long enough that the changelog\n    has to break it onto a second line before the eightieth column.\n\nDelvix 1.0.0 (2026-12-31)\n  * The first release.\n"
  TRUE
  "releases: 1.1.0 1.0.0"
  "<release version=\"1.1.0\" date=\"2027-02-01\">"
  "<li>Deeper levels &amp; a &lt;faster&gt; clock, with a note long enough that the changelog has to break it onto a second line before the eightieth column.</li>"
  "<release version=\"1.0.0\" date=\"2026-12-31\">"
  # Lines of at most 80 columns.
  "delvix (1.1.0) unstable; urgency=medium\n\n  * Deeper levels & a <faster> clock, with a note long enough that the changelog\n    has to break it onto a second line before the eightieth column.\n\n -- A Packager <packager@example.org>  Mon, 01 Feb 2027 12:00:00 +0000\n\ndelvix (1.0.0) unstable"
  " -- A Packager <packager@example.org>  Thu, 31 Dec 2026 12:00:00 +0000")
expect_news(no-release "Some words about the game.\n" FALSE "line 1: neither a release heading")
expect_news(empty "" FALSE "names no release")
expect_news(release-without-notes "Delvix 1.0.0 (2026-12-31)\n" FALSE "release 1.0.0 has no notes")
expect_news(twice "Delvix 1.0.0 (2026-12-31)\n  * One.\nDelvix 1.0.0 (2026-12-30)\n  * Two.\n" FALSE
  "line 3: release 1.0.0 is written down twice")
expect_news(bad-date "Delvix 1.0.0 (31.12.2026)\n  * One.\n" FALSE "line 1: neither a release heading")
expect_news(semicolon "Delvix 1.0.0 (2026-12-31)\n  * One; two.\n" FALSE "holds a ';'")
