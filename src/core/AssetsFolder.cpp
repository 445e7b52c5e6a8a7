#include "core/AssetsFolder.h"

#include <cerrno>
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
    // A link that leads back to itself is there, but no folder: "missing" would send the player
    // looking for the wrong fault.
    if (no_folder.value() == ELOOP) {
        std::fprintf(stderr,
                     "Startup: the assets folder '%s' (%s from where the game was started) is a loop of symbolic "
                     "links; the game goes on without its picture, music and sounds\n",
                     looked_in.c_str(), folder.c_str());
        return false;
    }
    std::fprintf(stderr,
                 "Startup: no assets folder at '%s' (%s from where the game was started); the game goes on "
                 "without its picture, music and sounds\n",
                 looked_in.c_str(), folder.c_str());
    return false;
}
