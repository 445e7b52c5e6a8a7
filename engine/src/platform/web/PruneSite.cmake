# Removes from the page's folder what the build no longer writes there (a page script dropped since
# an earlier build, say), so that the folder holds only the files the page fetches:
#   cmake -DSITE=<folder> -DKEEP=<file naming the folder's files, one a line, relative to it> -P PruneSite.cmake
# Nothing outside SITE is touched: a link is removed as a link, never followed, and only folders
# left empty are removed.
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${KEEP}")
  message(FATAL_ERROR "usage: cmake -DSITE=<folder> -DKEEP=<list> -P PruneSite.cmake")
endif()
get_filename_component(SITE "${SITE}" ABSOLUTE)
file(STRINGS "${KEEP}" keep)
# Links to folders are listed as entries of their own, not walked into.
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
foreach(name IN LISTS found)
  if(NOT name IN_LIST keep)
    file(REMOVE "${SITE}/${name}")
    message(STATUS "Removed ${name} from the page's folder: the build no longer writes it")
  endif()
endforeach()
# Folders emptied, deepest first.
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SITE}" "${SITE}/*")
list(SORT folders)
list(REVERSE folders)
foreach(name IN LISTS folders)
  set(folder "${SITE}/${name}")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB inside "${folder}/*" "${folder}/.*")
    if(NOT inside)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
