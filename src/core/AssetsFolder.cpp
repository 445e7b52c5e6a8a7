#include "core/AssetsFolder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

const char* const ASSETS_FOLDER = "../assets";

bool checkAssetsFolder() {
    std::error_code no_folder;
    if (std::filesystem::is_directory(ASSETS_FOLDER, no_folder)) return true;
    const std::string looked_in = std::filesystem::absolute(ASSETS_FOLDER).lexically_normal().string();
    // A link that leads back to itself is there, but no folder: "missing" would send the player
    // looking for the wrong fault.
    if (no_folder.value() == ELOOP) {
        std::fprintf(stderr,
                     "Startup: the assets folder '%s' (%s from where the game was started) is a loop of symbolic "
                     "links; the game goes on without its picture, music and sounds\n",
                     looked_in.c_str(), ASSETS_FOLDER);
        return false;
    }
    std::fprintf(stderr,
                 "Startup: no assets folder at '%s' (%s from where the game was started); the game goes on "
                 "without its picture, music and sounds\n",
                 looked_in.c_str(), ASSETS_FOLDER);
    return false;
}
