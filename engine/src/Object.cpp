/*
 * Keeps a game object known to the world from construction to destruction and draws its sprite as
 * character cells around its position. Setting a sprite looks it up by label and restarts the
 * animation; each draw then paints one picture and moves the animation on. Interests are held both
 * here and in the world manager, and the two register methods change both.
 */
#include "df/Object.h"

#include <algorithm>

#include "df/DisplayManager.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"
#include "df/Sprite.h"
#include "df/WorldManager.h"

namespace df {

namespace {

int nextObjectId() {
    static int last_id = 0;
    return ++last_id;
}

}  // namespace

// The world gets the pointer before any derived constructor has run, so insertObject() sees only
// the base part.
Object::Object() : m_id(nextObjectId()) { WorldManager::getInstance().insertObject(this); }

Object::~Object() { WorldManager::getInstance().removeObject(this); }

int Object::setAltitude(int altitude) {
    if (altitude < 0 || altitude > MAX_ALTITUDE) return -1;
    m_altitude = altitude;
    return 0;
}

int Object::setSprite(const std::string& label) {
    const Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    // Stored even when null: an unknown label leaves the object without a sprite, and draw() then
    // paints nothing.
    m_sprite = sprite;
    m_sprite_index = 0;
    m_slowdown_count = 0;
    if (!sprite) {
        LogManager::getInstance().writeFrom("Object::setSprite()", "Warning! Sprite '%s' not found", label.c_str());
        return -1;
    }
    return 0;
}

int Object::registerInterest(const std::string& event_type) {
    // A second registration of the same type stops here and does not reach the world.
    if (std::find(m_interests.begin(), m_interests.end(), event_type) != m_interests.end()) return -1;
    m_interests.push_back(event_type);
    return WorldManager::getInstance().registerInterest(this, event_type);
}

int Object::unregisterInterest(const std::string& event_type) {
    auto found = std::find(m_interests.begin(), m_interests.end(), event_type);
    if (found == m_interests.end()) return -1;
    m_interests.erase(found);
    return WorldManager::getInstance().unregisterInterest(this, event_type);
}

int Object::eventHandler(const Event*) { return 0; }

int Object::draw() {
    if (!m_sprite || m_sprite->frames.empty()) return 0;
    if (m_sprite_index >= static_cast<int>(m_sprite->frames.size())) m_sprite_index = 0;

    // The picture's middle cell (rounded down) sits on the position.
    const Frame& frame = m_sprite->frames[static_cast<size_t>(m_sprite_index)];
    // The halves are whole numbers: widths 4 and 5 both start 2 cells left of the position.
    const Vector top_left =
        m_position - Vector(static_cast<float>(frame.width / 2), static_cast<float>(frame.height / 2));
    DisplayManager& display = DisplayManager::getInstance();
    int result = 0;
    for (int row = 0; row < frame.height; ++row) {
        const std::string& line = frame.rows[static_cast<size_t>(row)];
        for (int column = 0; column < frame.width; ++column) {
            const char ch = line[static_cast<size_t>(column)];
            if (ch == ' ') continue;  // transparent
            const Vector at = top_left + Vector(static_cast<float>(column), static_cast<float>(row));
            // One failed cell does not stop the others; the failure shows in the return value.
            if (display.drawCh(at, ch, m_sprite->color) != 0) result = -1;
        }
    }

    // A slowdown of 0 holds the first picture.
    if (m_sprite->slowdown > 0 && ++m_slowdown_count >= m_sprite->slowdown) {
        // With a slowdown of 3, every third draw moves to the next picture, and the last wraps to
        // the first.
        m_slowdown_count = 0;
        m_sprite_index = (m_sprite_index + 1) % static_cast<int>(m_sprite->frames.size());
    }
    return result;
}

}  // namespace df
