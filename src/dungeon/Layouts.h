#pragma once

#include <vector>

/// The four hand-made level plans, as data that level generation walks.

/// What an area is. A room of drawn width takes DRAWN_WIDTH_LEAST + rand() % DRAWN_WIDTH_CHOICES
/// as its width, drawn when the area is created.
enum class AreaKind { Room, RoomOfDrawnWidth, Tunnel };

/// One area of a plan: its name in the plan, kind, centre and size.
struct AreaPlan {
    const char* name;
    AreaKind kind;
    float x;
    float y;
    float width;  // unused for a room of drawn width
    float height;
};

/// An item count: rand() % (item_bound + bound_extra) + offset, drawn just before the seeding.
struct CountRule {
    int bound_extra = 0;
    int offset = 0;
};

/// What one step of a plan does. `Choose` draws rand() % modulus once; the steps after it may
/// run only when that draw was non-zero (odd, for a modulus of 2) or only when it was zero.
enum class StepKind { Create, PlaceItems, PlaceExit, Choose, Exchange };
enum class Branch { Always, IfNonZero, IfZero };

struct LayoutStep {
    StepKind kind;
    int slot = 0;  // the area acted on, by its row in the plan (as renamed by exchanges)
    Branch branch = Branch::Always;
    CountRule count{};   // PlaceItems
    int other_slot = 0;  // Exchange: the two slots trade areas
    int modulus = 0;     // Choose
};

struct LayoutPlan {
    std::vector<AreaPlan> areas;
    std::vector<LayoutStep> steps;
    std::vector<int> append_order;  // slots, in the order the areas join the level's list
};

/// The LAYOUT_COUNT plans, indexed by rand() % LAYOUT_COUNT.
const std::vector<LayoutPlan>& levelLayouts();
