// The floor under the game's peak memory: the least a program can be that shows and plays what
// the game does, a 1024 x 768 SFML window with the font and one text drawn and one sound playing
// on OpenAL's null device, as the game's is, measured as the game is (run it under a virtual X
// server). The software OpenGL of such a server and OpenAL's mixer set most of it. The bench
// script reports the game's peak over this one.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include "BenchResults.h"
#include "ProcStatus.h"

namespace {

// The game's own font beside it, or the system's it falls back on.
const char* const FONTS[] = {"df-font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};

// A second of a quiet tone, looped: the least sound a program can keep playing.
constexpr unsigned int SAMPLE_RATE = 44100;
constexpr double TONE_HZ = 440.0;
constexpr double PI = 3.14159265358979323846;

bool makeTone(sf::SoundBuffer& buffer) {
    std::vector<sf::Int16> samples(SAMPLE_RATE);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = static_cast<sf::Int16>(1000.0 * std::sin(2.0 * PI * TONE_HZ * index / SAMPLE_RATE));
    return buffer.loadFromSamples(samples.data(), samples.size(), 1, SAMPLE_RATE);
}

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
    // The game plays on OpenAL's null device in the benchmarks too.
    setenv("ALSOFT_DRIVERS", "null", 1);
    sf::SoundBuffer tone;
    if (!makeTone(tone)) {
        std::fprintf(stderr, "No sound could be made\n");
        return 1;
    }
    sf::Sound sound(tone);
    sound.setLoop(true);
    sound.play();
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
