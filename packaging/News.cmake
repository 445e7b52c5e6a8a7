# Reads the game's NEWS file: each release is a heading line "Delvix VERSION (YYYY-MM-DD)",
# newest first, followed by its notes, each starting "  * " and continued on lines indented
# further. The package's changelog and the software centre's list of releases are made from it,
# so a release is written down once.
#
#   delvix_read_news(NEWS_FILE)
# sets DELVIX_RELEASES (the versions, newest first) and, for each version V,
# DELVIX_RELEASE_DATE_<V> and DELVIX_RELEASE_NOTES_<V> (a list, one note an item, its lines
# joined by single spaces).
function(delvix_read_news news_file)
  file(READ ${news_file} text)
  # CMake's lists are separated by ';', which would split a note.
  if(text MATCHES ";")
    message(FATAL_ERROR "${news_file} holds a ';': write the note without one")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(releases "")
  set(version "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^Delvix ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      set(version ${CMAKE_MATCH_1})
      if(version IN_LIST releases)
        message(FATAL_ERROR "${news_file} line ${line_number}: release ${version} is written down twice")
      endif()
      list(APPEND releases ${version})
      set(DELVIX_RELEASE_DATE_${version} ${CMAKE_MATCH_3} PARENT_SCOPE)
      set(notes_${version} "")
    elseif(line MATCHES "^  \\* (.+)$" AND version)
      list(APPEND notes_${version} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.+)$" AND notes_${version})
      list(POP_BACK notes_${version} last)
      list(APPEND notes_${version} "${last} ${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${news_file} line ${line_number}: neither a release heading "
                          "\"Delvix VERSION (YYYY-MM-DD)\" nor a note \"  * ...\": '${line}'")
    endif()
  endforeach()
  if(NOT releases)
    message(FATAL_ERROR "${news_file} names no release")
  endif()
  foreach(version IN LISTS releases)
    if(NOT notes_${version})
      message(FATAL_ERROR "${news_file}: release ${version} has no notes")
    endif()
    set(DELVIX_RELEASE_NOTES_${version} "${notes_${version}}" PARENT_SCOPE)
  endforeach()
  set(DELVIX_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

# Text as XML takes it between tags.
function(delvix_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The software centre's <releases> element, indented for the metainfo file.
function(delvix_metainfo_releases out)
  set(xml "  <releases>\n")
  foreach(version IN LISTS DELVIX_RELEASES)
    string(APPEND xml "    <release version=\"${version}\" date=\"${DELVIX_RELEASE_DATE_${version}}\">\n"
                      "      <description>\n        <ul>\n")
    foreach(note IN LISTS DELVIX_RELEASE_NOTES_${version})
      delvix_xml_escape("${note}" note)
      string(APPEND xml "          <li>${note}</li>\n")
    endforeach()
    string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
  endforeach()
  string(APPEND xml "  </releases>")
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# The Debian changelog of a native package, every release signed by `maintainer`. A release's
# time of day is noon UTC: NEWS gives only the day.
function(delvix_debian_changelog package maintainer out)
  set(text "")
  foreach(version IN LISTS DELVIX_RELEASES)
    execute_process(COMMAND date -u -R -d "${DELVIX_RELEASE_DATE_${version}} 12:00:00"
                    OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot read the date ${DELVIX_RELEASE_DATE_${version}} of release ${version}")
    endif()
    string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
    foreach(note IN LISTS DELVIX_RELEASE_NOTES_${version})
      # Debian's changelog lines stay within 80 columns.
      delvix_wrap("${note}" 76 "    " wrapped)
      string(APPEND text "  * ${wrapped}\n")
    endforeach()
    string(APPEND text "\n -- ${maintainer}  ${when}\n\n")
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# `text` broken between words into lines of at most `width` characters, the lines after the first
# starting with `indent`.
function(delvix_wrap text width indent out)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND result "${line}\n${indent}")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}" PARENT_SCOPE)
endfunction()
