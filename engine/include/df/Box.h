#pragma once

#include "df/Vector.h"

namespace df {

class Object;

/// A rectangle: its top-left corner and its horizontal and vertical extents, in cells.
/// An object's box is relative to its position; its world box is the box moved by the position.
class Box {
public:
    Box() = default;
    Box(Vector corner, float horizontal, float vertical)
        : m_corner(corner), m_horizontal(horizontal), m_vertical(vertical) {}

    Vector getCorner() const { return m_corner; }
    float getHorizontal() const { return m_horizontal; }
    float getVertical() const { return m_vertical; }
    void setCorner(Vector corner) { m_corner = corner; }
    void setHorizontal(float horizontal) { m_horizontal = horizontal; }
    void setVertical(float vertical) { m_vertical = vertical; }

    bool operator==(const Box& other) const {
        return m_corner == other.m_corner && m_horizontal == other.m_horizontal && m_vertical == other.m_vertical;
    }

private:
    Vector m_corner;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

/// True when the boxes overlap on both axes: on each axis the low edge of one box lies within
/// the other's span [low edge, low edge + extent]. Edges count, so boxes that only touch overlap.
bool boxesOverlap(const Box& a, const Box& b);

/// True when both corners of `inner` lie within `outer`, edges included.
bool boxContainsBox(const Box& outer, const Box& inner);

/// True when the point lies within the box, edges included.
bool boxContainsPoint(const Box& box, Vector point);

/// The object's box moved by its current position.
Box getWorldBox(const Object* object);

/// The object's box moved to `where`, as if the object stood there.
Box getWorldBox(const Object* object, Vector where);

}  // namespace df
