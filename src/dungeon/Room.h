#pragma once

#include "df/Object.h"
#include "df/Vector.h"

namespace df {
class Event;
}

/// One rectangular area of a level: a room (type "Room", or "Exit Room" once it holds the exit,
/// white walls, altitude 2) or a tunnel (type "Tunnel", blue walls, altitude 1). Its world box is
/// the walkable space; the walls it draws are decoration, and only once it is discovered.
class Room : public df::Object {
public:
    /// `position` is the centre; the box is (-width/2, -height/2) with the extents truncated
    /// toward zero, and the position is truncated toward zero too.
    Room(df::Vector position, float width, float height, bool is_tunnel);

    /// Areas handle no event.
    int eventHandler(const df::Event* event) override;

    /// Draws the walls a quarter cell off the grid once discovered and returns 0; returns -1 and
    /// draws nothing while undiscovered.
    int draw() override;

    bool isDiscovered() const { return discovered; }
    void setDiscovered(bool new_discovered) { discovered = new_discovered; }

    /// Creates up to `count` coins and food at random whole-cell offsets in an off-centre band of
    /// the area (cut to the area's cell count; nothing for a count of 0 or less). Needs extents of
    /// at least 1.
    void placeItems(int count);

    /// Creates the exit at a random, usually fractional, offset and retypes the area "Exit Room".
    /// Needs extents of at least 2.
    void placeExit();

private:
    bool discovered = false;
};
