# Fails when a source of the engine's core reaches a platform header, directly or through another
# header. Run with -DCOMPILER=<c++> -DINCLUDE_DIRS=<a|b> -DSOURCES=<x.cpp|y.cpp> [-DSTAMP=<file>]:
# the compiler lists every header each source reads (system headers included), and none may be
# SFML's, X11's, OpenAL's, ALSA's or one of the engine's platform folders. STAMP is written when
# all is well, so the build checks again only when a core file changes.
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
string(REPLACE "|" ";" sources "${SOURCES}")
set(include_flags "")
foreach(dir ${include_dirs})
  list(APPEND include_flags "-I${dir}")
endforeach()

# Platform headers, as they appear in a path the compiler lists.
set(platform_header "/(SFML|X11|AL|alsa)/|/engine/src/platform/")

set(failures "")
foreach(source ${sources})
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
endforeach()

if(failures)
  message(FATAL_ERROR "The engine's core must not include a platform header:\n${failures}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "The engine's core includes no platform header.\n")
endif()
message(STATUS "The engine's core includes no platform header")
