#include "core/AssetsFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Rules.h"

bool checkAssetsFolder() {
    // The folder's name as the message gives it: ASSETS_DIR without its closing slash.
    std::string folder = ASSETS_DIR;
    folder.pop_back();
    std::error_code no_folder;
    if (std::filesystem::is_directory(folder, no_folder)) return true;
    const std::string looked_in = std::filesystem::absolute(folder).lexically_normal().string();
    std::fprintf(stderr,
                 "Startup: no assets folder at '%s' (%s from where the game was started); the game goes on "
                 "without its picture, music and sounds\n",
                 looked_in.c_str(), folder.c_str());
    return false;
}
