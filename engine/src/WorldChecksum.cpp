/*
 * Reduces the world to a 64-bit hash of a text with one line per object: type, position to three
 * decimals and, for view objects, label and value. The list's order counts, so the same objects in
 * another order normally hash differently.
 */
#include "df/WorldChecksum.h"

#include <cstdio>

#include "df/Object.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"

namespace df {

namespace {

void appendCoordinate(std::string& text, float value) {
    // -0 and +0 are the same place; adding zero turns the first into the second.
    const double normalised = static_cast<double>(value) + 0.0;
    char number[64];
    std::snprintf(number, sizeof number, " %.3f", normalised);
    text += number;
}

}  // namespace

std::string WorldChecksum::render(const ObjectList& objects) {
    std::string text;
    for (const Object* object : objects) {
        text += object->getType();
        appendCoordinate(text, object->getPosition().getX());
        appendCoordinate(text, object->getPosition().getY());
        if (const auto* view = dynamic_cast<const ViewObject*>(object)) {
            text += " '" + view->getViewString() + "' " + std::to_string(view->getValue());
        }
        text += '\n';
    }
    return text;
}

std::uint64_t WorldChecksum::fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : text) {
        // Without the unsigned cast, a negative char would sign-extend and flip the hash's upper
        // bits too.
        hash ^= static_cast<unsigned char>(ch);
        // The product wraps modulo 2^64, as unsigned arithmetic defines.
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t WorldChecksum::ofWorld() { return fnv1a(render(WorldManager::getInstance().getAllObjects())); }

}  // namespace df
