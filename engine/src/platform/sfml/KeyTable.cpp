/*
 * Translates key codes between SFML and the engine through one table of pairs. The first lookup
 * that passes its range check expands the pairs into two arrays, each indexed by one side's codes,
 * so later calls cost a check and an array read. A new key needs just its row in the table, which
 * also feeds the begin and end pointers for callers that walk the pairs.
 */
#include "platform/sfml/KeyTable.h"

#include <array>
#include <iterator>

namespace df::priv {
namespace {

using SK = sf::Keyboard;
using EK = Keyboard::Key;

// The one place where SFML's keys meet ours; both lookups below are built from it.
const KeyPair KEY_TABLE[] = {
    {SK::Space, Keyboard::SPACE},
    {SK::Enter, Keyboard::RETURN},
    {SK::Escape, Keyboard::ESCAPE},
    {SK::Tab, Keyboard::TAB},
    {SK::Left, Keyboard::LEFTARROW},
    {SK::Right, Keyboard::RIGHTARROW},
    {SK::Up, Keyboard::UPARROW},
    {SK::Down, Keyboard::DOWNARROW},
    {SK::Backspace, Keyboard::BACKSPACE},
    {SK::Delete, Keyboard::DELETE_KEY},
    {SK::Home, Keyboard::HOME},
    {SK::End, Keyboard::END},
    {SK::PageUp, Keyboard::PAGEUP},
    {SK::PageDown, Keyboard::PAGEDOWN},
    {SK::Insert, Keyboard::INSERT},
    {SK::LShift, Keyboard::LEFTSHIFT},
    {SK::RShift, Keyboard::RIGHTSHIFT},
    {SK::LControl, Keyboard::LEFTCONTROL},
    {SK::RControl, Keyboard::RIGHTCONTROL},
    {SK::LAlt, Keyboard::LEFTALT},
    {SK::RAlt, Keyboard::RIGHTALT},
    {SK::F1, Keyboard::F1},
    {SK::F2, Keyboard::F2},
    {SK::F3, Keyboard::F3},
    {SK::F4, Keyboard::F4},
    {SK::F5, Keyboard::F5},
    {SK::F6, Keyboard::F6},
    {SK::F7, Keyboard::F7},
    {SK::F8, Keyboard::F8},
    {SK::F9, Keyboard::F9},
    {SK::F10, Keyboard::F10},
    {SK::F11, Keyboard::F11},
    {SK::F12, Keyboard::F12},
    {SK::Hyphen, Keyboard::MINUS},
    {SK::Equal, Keyboard::EQUAL},
    {SK::Period, Keyboard::PERIOD},
    {SK::A, Keyboard::A},
    {SK::B, Keyboard::B},
    {SK::C, Keyboard::C},
    {SK::D, Keyboard::D},
    {SK::E, Keyboard::E},
    {SK::F, Keyboard::F},
    {SK::G, Keyboard::G},
    {SK::H, Keyboard::H},
    {SK::I, Keyboard::I},
    {SK::J, Keyboard::J},
    {SK::K, Keyboard::K},
    {SK::L, Keyboard::L},
    {SK::M, Keyboard::M},
    {SK::N, Keyboard::N},
    {SK::O, Keyboard::O},
    {SK::P, Keyboard::P},
    {SK::Q, Keyboard::Q},
    {SK::R, Keyboard::R},
    {SK::S, Keyboard::S},
    {SK::T, Keyboard::T},
    {SK::U, Keyboard::U},
    {SK::V, Keyboard::V},
    {SK::W, Keyboard::W},
    {SK::X, Keyboard::X},
    {SK::Y, Keyboard::Y},
    {SK::Z, Keyboard::Z},
    {SK::Num0, Keyboard::NUM0},
    {SK::Num1, Keyboard::NUM1},
    {SK::Num2, Keyboard::NUM2},
    {SK::Num3, Keyboard::NUM3},
    {SK::Num4, Keyboard::NUM4},
    {SK::Num5, Keyboard::NUM5},
    {SK::Num6, Keyboard::NUM6},
    {SK::Num7, Keyboard::NUM7},
    {SK::Num8, Keyboard::NUM8},
    {SK::Num9, Keyboard::NUM9},
    {SK::Comma, Keyboard::COMMA},
    {SK::Slash, Keyboard::SLASH},
    {SK::Pause, Keyboard::PAUSE},
};

struct KeyLookups {
    std::array<EK, SK::KeyCount> from_sfml{};
    std::array<SK::Key, Keyboard::KEY_COUNT> to_sfml{};

    KeyLookups() {
        // Both arrays start out as "no such key", since a zero-filled entry could read as a real
        // key: SFML's code 0 is A.
        from_sfml.fill(Keyboard::UNDEFINED_KEY);
        to_sfml.fill(SK::Unknown);
        // Were a code listed twice, its later row would win in that direction, so the two arrays
        // mirror each other only while each code appears once.
        for (const KeyPair& pair : KEY_TABLE) {
            from_sfml[pair.sfml] = pair.engine;
            to_sfml[pair.engine] = pair.sfml;
        }
    }
};

const KeyLookups& lookups() {
    // Built on the first call and shared from then on; C++ initialises a local static once even
    // when threads race to it.
    static const KeyLookups tables;
    return tables;
}

}  // namespace

const KeyPair* keyTableBegin() { return std::begin(KEY_TABLE); }
const KeyPair* keyTableEnd() { return std::end(KEY_TABLE); }

Keyboard::Key keyFromSfml(sf::Keyboard::Key key) {
    // sf::Keyboard::Unknown is -1, so the lower bound matters too: without it the read would fall
    // before the array.
    if (key < 0 || key >= SK::KeyCount) return Keyboard::UNDEFINED_KEY;
    return lookups().from_sfml[key];
}

sf::Keyboard::Key keyToSfml(Keyboard::Key key) {
    // The index has no other guard, so isSupported() must refuse whatever lies outside 0 to
    // KEY_COUNT - 1. A supported code without a row still yields Unknown, from the fill.
    if (!Keyboard::isSupported(key)) return SK::Unknown;
    return lookups().to_sfml[key];
}

}  // namespace df::priv
