// The renderer a player or an engineer would otherwise draw a character grid with: libtcod, through
// its context, with its OpenGL 2 renderer and with its SDL2 renderer (on SDL's default driver and
// on its software one), in a window of the
// size the render benchmark's is, under the same virtual X server. It presents the frames ours is
// measured on: the full screen pattern with every cell changing, one cell changing, and nothing
// changing. A benchmark only: nothing of the game links libtcod.
//
// The font is the file our window draws with, df-font.ttf beside the programs, loaded by libtcod's own TrueType loader
// into tiles of our cell's size rounded to whole pixels, 13 x 32 for our 12.8 x 32, an 80 x 24 console that its context
// scales to the window.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <libtcod.h>

#include <cstdio>
#include <map>
#include <string>

#include "BenchResults.h"
#include "FrameTimer.h"
#include "ScreenPattern.h"

namespace {

// Runs of each case, shuffled among the others', as the render benchmark runs ours.
constexpr int RUNS_PER_CASE = 8;
constexpr int COLUMNS = 80;
constexpr int ROWS = 24;
constexpr int WINDOW_WIDTH = 1024;
constexpr int WINDOW_HEIGHT = 768;
constexpr int TILE_WIDTH = 13;
constexpr int TILE_HEIGHT = 32;

// The screen colours our window shows for the pattern's colours, in their order.
const TCOD_ColorRGBA PATTERN_RGBA[PATTERN_COLORS] = {
    {255, 0, 0, 255},   {0, 255, 0, 255},   {255, 255, 0, 255},   {0, 0, 255, 255},
    {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255},
};
const TCOD_ColorRGBA BLACK_RGBA = {0, 0, 0, 255};

struct Renderer {
    const char* key;  // in the results' names: peer_tcod_<key>_...
    TCOD_renderer_t type;
    const char* sdl_driver;  // the SDL2 renderer's driver, or nullptr for SDL's own choice
};
// SDL2's software driver draws a full screen faster than its OpenGL one under a software GL: the
// comparison takes the better of the two.
const Renderer RENDERERS[] = {{"gl", TCOD_RENDERER_OPENGL2, nullptr},
                              {"sdl", TCOD_RENDERER_SDL2, nullptr},
                              {"sdlsw", TCOD_RENDERER_SDL2, "software"}};

const char* const FONT_FILE = "df-font.ttf";

// Cases that could not be measured; any fails the program.
int g_failed_cases = 0;

void fillPattern(TCOD_Console& console, int shift) {
    for (int index = 0; index < console.size(); ++index) {
        console.tiles[index] = {patternCharacter(index, shift), PATTERN_RGBA[patternColor(index)], BLACK_RGBA};
    }
}

/// One window of the peer's, its tileset and two consoles to present: the pattern and another.
class PeerWindow {
public:
    /// False, with the reason in why(), when libtcod cannot make it.
    bool open(TCOD_renderer_t renderer, const char* sdl_driver) {
        // SDL reads the hint when the renderer is made, in TCOD_context_new.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, sdl_driver);
        m_tileset = TCOD_load_truetype_font_(FONT_FILE, TILE_WIDTH, TILE_HEIGHT);
        if (!m_tileset) return false;
        m_pattern = TCOD_console_new(COLUMNS, ROWS);
        m_other = TCOD_console_new(COLUMNS, ROWS);
        if (!m_pattern || !m_other) return false;
        TCOD_ContextParams params{};
        params.tcod_version = TCOD_COMPILEDVERSION;
        params.pixel_width = WINDOW_WIDTH;
        params.pixel_height = WINDOW_HEIGHT;
        params.columns = COLUMNS;
        params.rows = ROWS;
        params.renderer_type = renderer;
        params.tileset = m_tileset;
        params.vsync = 0;
        params.window_title = "Delvix peer bench";
        return TCOD_context_new(&params, &m_context) == TCOD_E_OK;
    }

    ~PeerWindow() {
        if (m_context) TCOD_context_delete(m_context);
        if (m_pattern) TCOD_console_delete(m_pattern);
        if (m_other) TCOD_console_delete(m_other);
        if (m_tileset) TCOD_tileset_delete(m_tileset);
    }

    static const char* why() { return TCOD_get_error(); }

    TCOD_Console& pattern() { return *m_pattern; }
    TCOD_Console& other() { return *m_other; }

    bool present(const TCOD_Console& console) {
        // The window's events are read every frame, as a game's loop does.
        SDL_PumpEvents();
        return TCOD_context_present(m_context, &console, nullptr) == TCOD_E_OK;
    }

private:
    TCOD_Tileset* m_tileset = nullptr;
    TCOD_Console* m_pattern = nullptr;
    TCOD_Console* m_other = nullptr;
    TCOD_Context* m_context = nullptr;
};

// What a case presents: the other console every other frame, or only the pattern.
enum class Change { EVERY_CELL, ONE_CELL, NOTHING };

void registerCase(const Renderer& renderer, const char* frame_name, Change change) {
    const std::string name = std::string("PeerTcod/") + renderer.key + "/" + frame_name;
    const std::string counter = std::string("peer_tcod_") + renderer.key + "_" + frame_name + "_ms";
    benchmark::RegisterBenchmark(name.c_str(), [renderer, change, counter](benchmark::State& state) {
        PeerWindow window;
        if (!window.open(renderer.type, renderer.sdl_driver)) {
            ++g_failed_cases;
            state.SkipWithError(PeerWindow::why());
            return;
        }
        fillPattern(window.pattern(), 0);
        if (change == Change::EVERY_CELL) {
            fillPattern(window.other(), PATTERN_OTHER_SHIFT);
        } else {
            fillPattern(window.other(), 0);
            window.other().tiles[window.other().size() / 2].ch = '@';
        }
        // The first frames upload the tileset.
        for (int frame = 0; frame < 3; ++frame) window.present(window.pattern());
        bool odd = false;
        bool failed = false;
        timeFrames(state, counter.c_str(), [&] {
            failed |= !window.present(odd && change != Change::NOTHING ? window.other() : window.pattern());
            odd = !odd;
        });
        if (failed) {
            ++g_failed_cases;
            state.SkipWithError(PeerWindow::why());
        }
    })->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    for (const Renderer& renderer : RENDERERS) {
        registerCase(renderer, "full", Change::EVERY_CELL);
        registerCase(renderer, "one", Change::ONE_CELL);
        registerCase(renderer, "still", Change::NOTHING);
    }
    const std::map<std::string, double> results = runRegisteredBenchmarks(argc, argv, smoke, 2.0, RUNS_PER_CASE);
    for (const auto& [key, value] : results) printResult(key, value);
    // A renderer that could not be measured fails the program, so the bench script says so; a
    // filter may pick some of the cases (the bench script's runs in turn take the full screens).
    return g_failed_cases == 0 && !results.empty() ? 0 : 1;
}
