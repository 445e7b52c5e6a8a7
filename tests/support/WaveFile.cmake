# The WAV reader and writer need nothing but the standard library, so the synthesizer, which also
# builds on its own with only a compiler, takes this part of the support library alone.
if(NOT TARGET delvix_wave_file)
  add_library(delvix_wave_file STATIC ${CMAKE_CURRENT_LIST_DIR}/WaveFile.cpp)
  target_include_directories(delvix_wave_file PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
