# Fails when a source of the engine's core reaches a platform header, directly or through another
# header, or when one of the core's own files includes a POSIX header outside engine/src/os/.
# Run with -DCOMPILER=<c++> -DINCLUDE_DIRS=<a|b> -DSOURCES=<x.cpp|y.cpp> [-DOS_SOURCES=<z.cpp>]
# [-DSTAMP=<file>]: the compiler lists every header each source reads (system headers included),
# and none may be SFML's, X11's, OpenAL's, ALSA's or one of the engine's platform folders. Of the
# files listed, the source and those in INCLUDE_DIRS are the core's own: their #include lines may
# name no POSIX header (the C++ library's own headers reach the system as they must, and are not
# read). OS_SOURCES, the operating system's part (engine/src/os/<system>/), are checked for
# platform headers alone, as is everything under engine/src/os/. STAMP is written when all is
# well, so the build checks again only when a core file changes.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" os_sources "${OS_SOURCES}")
set(include_flags "")
foreach(dir ${include_dirs})
  list(APPEND include_flags "-I${dir}")
endforeach()

# Platform headers, as they appear in a path the compiler lists.
set(platform_header "/(SFML|X11|AL|alsa)/|/engine/src/platform/")
# The headers of POSIX beyond the C and C++ standards, and the signal headers (whose sigaction
# and masks are POSIX's), as an #include line names them.
set(posix_header "^(aio|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|glob|grp|iconv|langinfo|libgen|monetary|mqueue|ndbm|netdb|nl_types|poll|pthread|pwd|regex|sched|search|semaphore|signal|spawn|strings|stropts|syslog|tar|termios|trace|ulimit|unistd|utime|utmpx|wordexp|(sys|arpa|net|netinet)/[A-Za-z0-9_/]+)[.]h$|^csignal$")
# Where the POSIX headers belong.
set(os_folder "/engine/src/os/")

# Whether `file` lies in one of the include directories.
function(is_core_file file result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(dir ${include_dirs})
    string(FIND "${file}" "${dir}/" at)
    if(at EQUAL 0)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The first POSIX header `file` includes, or "".
function(posix_include_of file result)
  set(${result} "" PARENT_SCOPE)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" named "${line}")
    if(named MATCHES "${posix_header}")
      set(${result} "${named}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(failures "")
foreach(source ${sources} ${os_sources})
  execute_process(COMMAND ${COMPILER} -std=c++17 ${include_flags} -M ${source}
                  OUTPUT_VARIABLE dependencies ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "  ${source}: the compiler could not list its headers:\n${errors}\n")
    continue()
  endif()
  string(REGEX REPLACE "[ \\\\\n]+" ";" dependencies "${dependencies}")
  # The first one listed is the one the source's own chain of includes reaches first.
  foreach(header ${dependencies})
    if(header MATCHES "${platform_header}")
      string(APPEND failures "  ${source}: the core includes the platform header ${header}\n")
      break()
    endif()
  endforeach()

  if(source IN_LIST os_sources)
    continue()
  endif()
  foreach(file ${source} ${dependencies})
    if(NOT file MATCHES "[.](cpp|h)$" OR file MATCHES "${os_folder}")
      continue()
    endif()
    set(own FALSE)
    if(file STREQUAL source)
      set(own TRUE)
    else()
      is_core_file("${file}" own)
    endif()
    if(NOT own)
      continue()
    endif()
    posix_include_of("${file}" named)
    if(named)
      string(APPEND failures "  ${source}: the core includes the POSIX header <${named}> in ${file}; "
                             "only engine/src/os/ may\n")
      break()
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "The engine's core must not include a platform header, nor a POSIX header outside "
                      "engine/src/os/:\n${failures}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "The engine's core includes no platform header, and no POSIX header outside engine/src/os/.\n")
endif()
message(STATUS "The engine's core includes no platform header, and no POSIX header outside engine/src/os/")
