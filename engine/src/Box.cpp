#include "df/Box.h"

#include "df/Object.h"

namespace df {

namespace {

// Whether `value` lies within [low, low + extent], edges included.
bool within(float value, float low, float extent) { return value >= low && value <= low + extent; }

// Whether two spans on one axis overlap: the low edge of either lies within the other.
bool spansOverlap(float low_a, float extent_a, float low_b, float extent_b) {
    return within(low_a, low_b, extent_b) || within(low_b, low_a, extent_a);
}

}  // namespace

bool boxesOverlap(const Box& a, const Box& b) {
    return spansOverlap(a.getCorner().getX(), a.getHorizontal(), b.getCorner().getX(), b.getHorizontal()) &&
           spansOverlap(a.getCorner().getY(), a.getVertical(), b.getCorner().getY(), b.getVertical());
}

bool boxContainsPoint(const Box& box, Vector point) {
    return within(point.getX(), box.getCorner().getX(), box.getHorizontal()) &&
           within(point.getY(), box.getCorner().getY(), box.getVertical());
}

bool boxContainsBox(const Box& outer, const Box& inner) {
    const Vector far_corner = inner.getCorner() + Vector(inner.getHorizontal(), inner.getVertical());
    return boxContainsPoint(outer, inner.getCorner()) && boxContainsPoint(outer, far_corner);
}

Box getWorldBox(const Object* object) { return getWorldBox(object, object->getPosition()); }

Box getWorldBox(const Object* object, Vector where) {
    Box box = object->getBox();
    box.setCorner(box.getCorner() + where);
    return box;
}

}  // namespace df
