# How the desktop programs are hardened. Every build but the sanitizer's and the fuzzers' (whose
# instrumentation stands in for it) gets the stack protector, read-only relocations bound at start
# and a position-independent program; an optimised build also gets glibc's checked functions
# (_FORTIFY_SOURCE needs the optimiser). Linking only what is used keeps the package's Depends to
# the libraries the programs call.
#
# DELVIX_DEB_BUILDFLAGS=ON (`make package`) builds with Debian's own flags as its packages are
# built (dpkg-buildflags with every hardening feature on), and maps the source and build folders
# out of the programs so that the same source makes the same package in any folder.
option(DELVIX_DEB_BUILDFLAGS "Build with Debian's package flags (dpkg-buildflags, hardening=+all)" OFF)

if(NOT DELVIX_SANITIZE AND NOT DELVIX_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  if(NOT CMAKE_BUILD_TYPE STREQUAL Debug)
    add_compile_definitions(_FORTIFY_SOURCE=2)
  endif()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
add_link_options(-Wl,--as-needed)

if(DELVIX_DEB_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source folder, which its reproducible-path option maps away.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE flags_${kind}
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "DELVIX_DEB_BUILDFLAGS needs dpkg-buildflags (Debian's dpkg-dev)")
    endif()
  endforeach()
  # The package's compiler flags replace the build type's own optimisation choice.
  string(APPEND CMAKE_CXX_FLAGS " ${flags_CPPFLAGS} ${flags_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${flags_LDFLAGS}")
  # The build folder, wherever it lies, is named alike in the programs too.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()
