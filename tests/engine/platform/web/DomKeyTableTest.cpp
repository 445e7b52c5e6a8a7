// The browser's key names and the engine's codes.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/web/DomKeyTable.h"

namespace {

namespace K = df::Keyboard;
using df::priv::domCodeOf;
using df::priv::keyFromDomCode;

// Each code from 0 to KEY_COUNT - 1 needs a name of its own, so a key added to that range fails
// here until it has one. UNDEFINED_KEY, which has no name, must stay outside the range.
TEST(DomKeyTable, EveryEngineKeyHasOneBrowserNameAndMapsBack) {
    std::set<std::string> names;
    for (int code = 0; code < K::KEY_COUNT; ++code) {
        const auto key = static_cast<K::Key>(code);
        const std::string name = domCodeOf(key);
        ASSERT_FALSE(name.empty()) << "engine key " << code << " has no browser name";
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
        EXPECT_EQ(keyFromDomCode(name), key) << name;
    }
}

struct NamedKey {
    const char* code;
    K::Key key;
};

// The keys the game and the engine react to, as a keyboard event names them.
const NamedKey KNOWN_KEYS[] = {
    {"ArrowLeft", K::LEFTARROW},
    {"ArrowRight", K::RIGHTARROW},
    {"ArrowUp", K::UPARROW},
    {"ArrowDown", K::DOWNARROW},
    {"KeyA", K::A},
    {"KeyD", K::D},
    {"KeyP", K::P},
    {"KeyQ", K::Q},
    {"KeyS", K::S},
    {"KeyW", K::W},
    {"KeyZ", K::Z},
    {"Space", K::SPACE},
    {"Enter", K::RETURN},
    {"Escape", K::ESCAPE},
    {"F1", K::F1},
    {"F10", K::F10},
    {"F11", K::F11},
    {"F12", K::F12},
    {"Digit0", K::NUM0},
    {"Digit9", K::NUM9},
    {"Minus", K::MINUS},
    {"ShiftLeft", K::LEFTSHIFT},
    {"Pause", K::PAUSE},
};

// Two names swapped in both directions would still map back in the test above, so these pairs pin
// the actual names.
TEST(DomKeyTable, NamesTheKeysTheGameReadsAsTheBrowserDoes) {
    for (const NamedKey& known : KNOWN_KEYS) EXPECT_EQ(keyFromDomCode(known.code), known.key) << known.code;
}

TEST(DomKeyTable, KeysTheEngineDoesNotKnowAreUndefined) {
    // Near misses: a bare prefix, one letter or digit too many, F0 and F13 on either side of F1 to
    // F12, and a lower-case prefix. NumpadEnter is not taken for Enter.
    for (const char* code : {"", "Key", "KeyAA", "Digit10", "F0", "F13", "NumpadEnter", "keya", "MetaLeft"}) {
        EXPECT_EQ(keyFromDomCode(code), K::UNDEFINED_KEY) << "'" << code << "'";
    }
    EXPECT_EQ(domCodeOf(K::UNDEFINED_KEY), "");
}

}  // namespace
