// Building a level: LevelManager::generateLevel walks one of the plans of Layouts.
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Vector.h"
#include "dungeon/Layouts.h"
#include "dungeon/Room.h"

namespace {

// Only a room of drawn width uses up a random number here, so changing an area's kind shifts every
// later draw of the level.
Room* createArea(const AreaPlan& plan) {
    float width = plan.width;
    if (plan.kind == AreaKind::RoomOfDrawnWidth) {
        width = static_cast<float>(DRAWN_WIDTH_LEAST + std::rand() % DRAWN_WIDTH_CHOICES);
    }
    return new Room(df::Vector(plan.x, plan.y), width, plan.height, plan.kind == AreaKind::Tunnel);
}

// Until a plan's first Choose the draw counts as zero, so an IfZero step placed before it would
// run.
bool branchTaken(Branch branch, bool draw_non_zero) {
    switch (branch) {
        case Branch::IfNonZero:
            return draw_non_zero;
        case Branch::IfZero:
            return !draw_non_zero;
        case Branch::Always:
            break;
    }
    return true;
}

}  // namespace

void LevelManager::generateLevel() {
    difficulty += std::rand() % DIFFICULTY_RAISES;
    level += 1;
    // The raised difficulty counts here: at 4, rand() % 5 takes off 0 to 4, leaving a bonus of 11
    // to 15.
    const int time_bonus = LEVEL_TIME_BONUS - std::rand() % (difficulty + 1);
    addTime(time_bonus, false);
    const LayoutPlan& layout = levelLayouts()[static_cast<size_t>(std::rand() % LAYOUT_COUNT)];
    const int item_bound = itemBound(difficulty);

    std::vector<Room*> slots(layout.areas.size(), nullptr);
    bool draw_non_zero = false;
    for (const LayoutStep& step : layout.steps) {
        if (!branchTaken(step.branch, draw_non_zero)) {
            continue;
        }
        // A reference, so that Create and Exchange change the slot itself; a Choose step leaves
        // its default slot 0 untouched.
        Room*& area = slots[static_cast<size_t>(step.slot)];
        switch (step.kind) {
            case StepKind::Create:
                area = createArea(layout.areas[static_cast<size_t>(step.slot)]);
                break;
            case StepKind::PlaceItems:
                // The bound is at least 1, which keeps the modulus above zero. With bound 1 and
                // offset -2 the count is -2, and placeItems then places nothing.
                area->placeItems(std::rand() % (item_bound + step.count.bound_extra) + step.count.offset);
                break;
            case StepKind::PlaceExit:
                area->placeExit();
                break;
            case StepKind::Choose:
                draw_non_zero = std::rand() % step.modulus != 0;
                break;
            case StepKind::Exchange:
                // Later steps and the append order see the traded areas under the same slot
                // numbers.
                std::swap(area, slots[static_cast<size_t>(step.other_slot)]);
                break;
        }
    }
    for (int slot : layout.append_order) {
        rooms.push_back(slots[static_cast<size_t>(slot)]);
    }
}
