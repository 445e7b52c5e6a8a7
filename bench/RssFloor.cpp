// The floor under the game's peak memory: the least a program can be that shows what the game
// shows, a 1024 x 768 SFML window with the font and one text drawn, measured as the game is (run
// it under a virtual X server). The software OpenGL of such a server sets most of it. The bench
// script reports the game's peak over this one.
#include <chrono>
#include <cstdio>
#include <thread>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include "BenchResults.h"
#include "ProcStatus.h"

namespace {

// The game's own font beside it, or the system's it falls back on.
const char* const FONTS[] = {"df-font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    sf::Font font;
    bool loaded = false;
    for (const char* path : FONTS) loaded = loaded || font.loadFromFile(path);
    if (!loaded) {
        std::fprintf(stderr, "No font to draw with\n");
        return 1;
    }
    sf::RenderWindow window(sf::VideoMode(1024, 768), "Delvix bench floor");
    if (!window.isOpen()) {
        std::fprintf(stderr, "No window could be opened\n");
        return 1;
    }
    const sf::Text text("Delvix", font, 32);
    // As long as the game is watched before its reading: the driver's caches reach their size.
    const int frames = smoke ? 5 : 150;
    for (int frame = 0; frame < frames; ++frame) {
        sf::Event event;
        while (window.pollEvent(event)) {}
        window.clear();
        window.draw(text);
        window.display();
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    printResult("rss_floor_base_mb", ProcStatus().memoryMb("VmHWM"));
    return 0;
}
