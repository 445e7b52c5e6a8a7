#include "dungeon/Room.h"

#include <cmath>
#include <cstdlib>

#include "core/Rules.h"
#include "df/DisplayManager.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"

namespace {

/// Walls sit a quarter cell above their row (top, bottom) or left of their column (left).
constexpr float WALL_SHIFT = 0.25f;

/// One whole-cell offset of an item along an extent: a third back from the centre, then half of
/// one draw modulo the extent, truncated toward zero. Gives an off-centre band.
float itemOffset(float extent) {
    const int k = (std::rand() % static_cast<int>(std::trunc(extent))) / 2;
    return std::trunc(-extent / 3.0f + static_cast<float>(k));
}

/// The exit's offset along an extent: not truncated, so usually a third off the grid.
float exitOffset(float extent) {
    const int k = std::rand() % static_cast<int>(std::trunc(extent - 1.0f));
    return -extent / 3.0f + static_cast<float>(k);
}

}  // namespace

Room::Room(df::Vector position, float width, float height, bool is_tunnel) {
    const df::Box us(df::Vector(-width / 2.0f, -height / 2.0f), std::trunc(width), std::trunc(height));
    setBox(us);
    const df::Vector our_center(std::trunc(position.getX()), std::trunc(position.getY()));
    setPosition(our_center);
    setSolidness(df::SPECTRAL);
    if (is_tunnel) {
        setType(TUNNEL_TYPE);
        setAltitude(1);
    } else {
        setType(ROOM_TYPE);
        setAltitude(2);
    }
}

int Room::eventHandler(const df::Event* /*event*/) { return 0; }

int Room::draw() {
    df::Color color = df::WHITE;
    if (!discovered) {
        return -1;
    }
    if (getType() == TUNNEL_TYPE) {
        color = df::BLUE;
    }
    df::DisplayManager& display = df::DisplayManager::getInstance();
    const df::Vector p = getPosition();
    const df::Box box = getBox();
    const float cx = box.getCorner().getX();
    const float cy = box.getCorner().getY();
    const float h = box.getHorizontal();
    const float v = box.getVertical();
    for (int i = 0; static_cast<float>(i) < h + 2.0f; ++i) {
        display.drawCh(p + df::Vector(cx + static_cast<float>(i), cy - WALL_SHIFT), '_', color);
        display.drawCh(p + df::Vector(cx + static_cast<float>(i), cy + v - WALL_SHIFT), '_', color);
    }
    // The right wall stands one cell beyond the box, under the last underscore of each wall.
    for (int j = 1; static_cast<float>(j) < v; ++j) {
        display.drawCh(p + df::Vector(cx - WALL_SHIFT, cy + static_cast<float>(j)), '|', color);
        display.drawCh(p + df::Vector(cx + h + 1.0f, cy + static_cast<float>(j)), '|', color);
    }
    return 0;
}

void Room::placeItems(int count) {
    const float h = getBox().getHorizontal();
    const float v = getBox().getVertical();
    if (static_cast<float>(count) > h * v) {
        count = static_cast<int>(std::trunc(h * v));
    } else if (count < 0) {
        return;
    }
    for (int placed = 0; placed < count; ++placed) {
        const float y_offset = itemOffset(v);
        const float x_offset = itemOffset(h);
        const df::Vector position = getPosition() + df::Vector(x_offset, y_offset);
        if (std::rand() % 5 == 0) {
            new Food(position, 1);
        } else {
            // Two draws in this order: the value is 1 to 4, weighted 1, 2, 2, 1.
            int value = std::rand() % 2;
            value += std::rand() % 3;
            new Coin(position, value + 1);
        }
    }
}

void Room::placeExit() {
    const float y_offset = exitOffset(getBox().getVertical());
    const float x_offset = exitOffset(getBox().getHorizontal());
    new Exit(getPosition() + df::Vector(x_offset, y_offset));
    setType(EXIT_ROOM_TYPE);
}
