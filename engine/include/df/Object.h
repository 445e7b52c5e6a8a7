#pragma once

#include <string>
#include <vector>

#include "df/Box.h"
#include "df/Solidness.h"
#include "df/Vector.h"

namespace df {

class Event;
struct Sprite;

constexpr int MAX_ALTITUDE = 4;

/// A thing in the game world. Constructing one inserts it into the world at once; from then on
/// the world owns it. Never delete an object: mark it with WorldManager::markForDelete and the
/// world destroys it in that frame's world update. The destructor takes it out of the world and
/// drops its event interests.
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A number unique to this object for the life of the program.
    int getId() const { return m_id; }

    /// The type string other code finds the object by; "(Undefined)" until set.
    void setType(const std::string& type) { m_type = type; }
    const std::string& getType() const { return m_type; }

    /// Stores the position at once: no collision test, no event.
    virtual void setPosition(Vector position) { m_position = position; }
    Vector getPosition() const { return m_position; }

    /// The drawing layer, 0 (drawn first) to 4. Returns 0, or -1 (and changes nothing) when out of range.
    int setAltitude(int altitude);
    int getAltitude() const { return m_altitude; }

    void setSolidness(Solidness solidness) { m_solidness = solidness; }
    Solidness getSolidness() const { return m_solidness; }

    /// The box relative to the position; one cell centred on it by default
    /// (corner (-0.5, -0.5), extents 0.99 by 0.99).
    void setBox(const Box& box) { m_box = box; }
    Box getBox() const { return m_box; }

    /// Takes the sprite loaded under `label`. Returns 0, or -1 with the log line
    /// "Object::setSprite(): Warning! Sprite '<label>' not found" (the object keeps no picture).
    int setSprite(const std::string& label);
    const Sprite* getSprite() const { return m_sprite; }
    int getSpriteIndex() const { return m_sprite_index; }

    /// From now on the world delivers events of this type to eventHandler. Returns 0, or -1 if
    /// already registered for it.
    int registerInterest(const std::string& event_type);
    int unregisterInterest(const std::string& event_type);
    const std::vector<std::string>& getInterests() const { return m_interests; }

    /// Handles one event: returns 1 when the event was acted on, 0 otherwise. The base ignores all.
    virtual int eventHandler(const Event* event);

    /// Called once per frame in the drawing pass. The base draws the sprite's current frame centred
    /// on the position and advances its animation; with no sprite it draws nothing and returns 0.
    virtual int draw();

private:
    int m_id = 0;
    std::string m_type = "(Undefined)";
    Vector m_position;
    int m_altitude = MAX_ALTITUDE / 2;
    Solidness m_solidness = HARD;
    Box m_box{Vector(-0.5f, -0.5f), 0.99f, 0.99f};
    const Sprite* m_sprite = nullptr;
    int m_sprite_index = 0;
    int m_slowdown_count = 0;
    std::vector<std::string> m_interests;
};

}  // namespace df
