# Run by CPack on its staging tree before it makes the package, to finish the tree as Debian's own
# tools would: the programs stripped of their symbols and of the compiler's notes, as dh_strip
# does, and the manual page and the changelog gzipped without a time stamp, so the same source
# makes the same package.
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(programs ${staged})
list(FILTER programs INCLUDE REGEX "/(games/delvix|libexec/delvix/delvix)$")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
set(pages ${staged})
list(FILTER pages INCLUDE REGEX "(/man6/[^/]+\\.6|/doc/delvix/changelog)$")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${page}")
  endif()
endforeach()
