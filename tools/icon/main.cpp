// Paints the game's icon in the sizes a desktop asks for, at build time:
//   delvix_icon FONT OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/delvix.png for each SIZE, as the icon theme lays them out.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RoomIcon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: delvix_icon FONT OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const std::string font_file = argv[1];
    const std::filesystem::path output = argv[2];
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 16 || size > 1024) {
            std::fprintf(stderr, "delvix_icon: '%s' is no icon size (16 to 1024)\n", argv[i]);
            return 2;
        }
        sf::Image icon;
        std::string why;
        if (!paintRoomIcon(font_file, static_cast<unsigned int>(size), icon, why)) {
            std::fprintf(stderr, "delvix_icon: %s\n", why.c_str());
            return 1;
        }
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = output / sized / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / "delvix.png").string();
        if (error || !icon.saveToFile(file)) {
            std::fprintf(stderr, "delvix_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
