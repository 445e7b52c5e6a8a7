// The one table between SFML's keys and the engine's codes.
#include <set>

#include <gtest/gtest.h>

#include "platform/sfml/KeyTable.h"

namespace {

using df::Keyboard::Key;
namespace K = df::Keyboard;

// Goes from engine key to SFML key and back. Two engine keys sharing one SFML key would fail here,
// as that key can map back to only one of them.
TEST(WindowKeyTable, EveryEngineKeyHasOneSfmlKeyAndMapsBack) {
    for (int code = 0; code < K::KEY_COUNT; ++code) {
        const Key key = static_cast<Key>(code);
        const sf::Keyboard::Key sfml = df::priv::keyToSfml(key);
        // Fatal, because mapping Unknown back would tell nothing more about this key.
        ASSERT_NE(sfml, sf::Keyboard::Unknown) << "engine key " << code << " has no SFML key";
        EXPECT_EQ(df::priv::keyFromSfml(sfml), key) << "engine key " << code;
    }
}

TEST(WindowKeyTable, NoSfmlKeyIsListedTwice) {
    // An insert into a set reports false in its second member when the value is already there, so
    // a repeat shows up in either column of the table.
    std::set<int> sfml_keys, engine_keys;
    for (const df::priv::KeyPair* pair = df::priv::keyTableBegin(); pair != df::priv::keyTableEnd(); ++pair) {
        EXPECT_TRUE(sfml_keys.insert(pair->sfml).second) << "SFML key " << pair->sfml;
        EXPECT_TRUE(engine_keys.insert(pair->engine).second) << "engine key " << pair->engine;
    }
}

TEST(WindowKeyTable, EverySfmlKeyEitherMapsBackOrIsIgnored) {
    for (int code = 0; code < sf::Keyboard::KeyCount; ++code) {
        const auto sfml = static_cast<sf::Keyboard::Key>(code);
        const Key key = df::priv::keyFromSfml(sfml);
        // An SFML key without an engine key is allowed. One that has an engine key must be the
        // very key it maps back to, so two SFML keys cannot lead to the same engine key.
        if (key == K::UNDEFINED_KEY) continue;
        EXPECT_EQ(df::priv::keyToSfml(key), sfml) << "SFML key " << code;
    }
}

struct KnownKey {
    sf::Keyboard::Key sfml;
    // A plain number rather than the enum's name, so that renumbering the engine's keys fails the
    // test; the round trips above would still pass.
    int engine_code;
};

// The codes the game compares against, and the keys the engine itself reacts to.
const KnownKey KNOWN_KEYS[] = {
    {sf::Keyboard::Left, 4},    {sf::Keyboard::Right, 5},  {sf::Keyboard::Up, 6},    {sf::Keyboard::Down, 7},
    {sf::Keyboard::A, 36},      {sf::Keyboard::D, 39},     {sf::Keyboard::P, 51},    {sf::Keyboard::Q, 52},
    {sf::Keyboard::S, 54},      {sf::Keyboard::W, 58},     {sf::Keyboard::Z, 61},    {sf::Keyboard::Space, 0},
    {sf::Keyboard::Enter, 1},   {sf::Keyboard::Escape, 2}, {sf::Keyboard::Tab, 3},   {sf::Keyboard::F1, 21},
    {sf::Keyboard::F11, 31},    {sf::Keyboard::F12, 32},   {sf::Keyboard::Num0, 62}, {sf::Keyboard::Num9, 71},
    {sf::Keyboard::Hyphen, 33}, {sf::Keyboard::Pause, 74},
};

TEST(WindowKeyTable, KnownKeysHaveTheirCodes) {
    for (const KnownKey& known : KNOWN_KEYS)
        EXPECT_EQ(df::priv::keyFromSfml(known.sfml), known.engine_code) << "SFML key " << known.sfml;
}

TEST(WindowKeyTable, UnknownAndOutOfRangeKeysAreIgnored) {
    // Numpad5 and Menu are real keys that the engine has no code for, while KeyCount lies one past
    // SFML's last key, where a lookup must not take it for a key.
    const sf::Keyboard::Key ignored[] = {sf::Keyboard::Unknown, sf::Keyboard::Numpad5, sf::Keyboard::Menu,
                                         sf::Keyboard::KeyCount};
    for (sf::Keyboard::Key key : ignored) EXPECT_EQ(df::priv::keyFromSfml(key), K::UNDEFINED_KEY) << "SFML key " << key;
    EXPECT_EQ(df::priv::keyToSfml(K::UNDEFINED_KEY), sf::Keyboard::Unknown);
    // KEY_COUNT is one past the last engine code, the first value the loop in the first test
    // leaves out.
    EXPECT_EQ(df::priv::keyToSfml(K::KEY_COUNT), sf::Keyboard::Unknown);
}

}  // namespace
