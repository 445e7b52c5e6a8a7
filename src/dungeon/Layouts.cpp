#include "dungeon/Layouts.h"

#include "core/Rules.h"

namespace {

// The rows of a plan's area table.
AreaPlan room(const char* name, float x, float y, float width, float height) {
    return {name, AreaKind::Room, x, y, width, height};
}
AreaPlan roomOfDrawnWidth(const char* name, float x, float y, float height) {
    return {name, AreaKind::RoomOfDrawnWidth, x, y, 0, height};
}
AreaPlan tunnel(const char* name, float x, float y, float width, float height) {
    return {name, AreaKind::Tunnel, x, y, width, height};
}

LayoutStep create(int slot) { return {StepKind::Create, slot}; }
LayoutStep items(int slot, CountRule count, Branch branch = Branch::Always) {
    LayoutStep step{StepKind::PlaceItems, slot, branch};
    step.count = count;
    return step;
}
LayoutStep exitIn(int slot, Branch branch = Branch::Always) { return {StepKind::PlaceExit, slot, branch}; }
LayoutStep choose(int modulus) {
    LayoutStep step{StepKind::Choose};
    step.modulus = modulus;
    return step;
}
LayoutStep exchange(int slot, int other_slot, Branch branch) {
    LayoutStep step{StepKind::Exchange, slot, branch};
    step.other_slot = other_slot;
    return step;
}

// Count rules: rand() % b, % b + 1, % b - 1, % b - 2, % (b + 1), % (b + 3).
constexpr CountRule UP_TO_BOUND{0, 0};
constexpr CountRule ONE_TO_BOUND{0, 1};
constexpr CountRule BOUND_LESS_ONE{0, -1};
constexpr CountRule BOUND_LESS_TWO{0, -2};
constexpr CountRule UP_TO_BOUND_PLUS_ONE{1, 0};
constexpr CountRule UP_TO_BOUND_PLUS_THREE{3, 0};

constexpr Branch ON_ODD = Branch::IfNonZero;
constexpr Branch ON_EVEN = Branch::IfZero;

// Every plan below lists its areas as a table, one row an area (name, centre x and y, width,
// height; a room of drawn width has no width), then the steps that create and seed them, then the
// order in which they join the level's list. The enum names each row's slot.

// Three rooms, two linked by one long tunnel; the exit goes in one of the two rooms at the
// bottom, which trade names on an odd draw.
LayoutPlan layout0() {
    enum { room_1, tunnel_1, tunnel_3, room_3, room_2, room_exit, tunnel_2 };
    LayoutPlan plan;
    // clang-format off
    plan.areas = {
        room("room_1", 10, 10, 15, 10),
        tunnel("tunnel_1", 30, 10, 25, 3),
        tunnel("tunnel_3", 10, 16, 3, 5),
        room("room_3", 10, 20, 5, 6),
        room("room_2", 50, 10, 15, 5),
        room("room_exit", 50, 20, 10, 6),
        tunnel("tunnel_2", 50, 15, 3, 8),
    };
    // clang-format on
    plan.steps = {create(room_1),
                  create(tunnel_1),
                  create(tunnel_3),
                  create(room_3),
                  create(room_2),
                  create(room_exit),
                  create(tunnel_2),
                  choose(2),
                  exchange(room_3, room_exit, ON_ODD),
                  items(room_1, UP_TO_BOUND),
                  items(room_2, ONE_TO_BOUND),
                  exitIn(room_exit),
                  items(room_3, BOUND_LESS_ONE)};
    plan.append_order = {room_1, tunnel_1, tunnel_2, room_2, room_exit, room_3, tunnel_3};
    return plan;
}

// An H: two vertical tunnels with a room at each end, joined by a crossbar through room_3.
LayoutPlan layout1() {
    enum { room_1, tunnel_1, room_2, room_3, tunnel_2, tunnel_3, room_4, tunnel_4, room_5 };
    LayoutPlan plan;
    // clang-format off
    plan.areas = {
        roomOfDrawnWidth("room_1", 60, 5, 4),
        tunnel("tunnel_1", 60, 12, 3, 14),
        roomOfDrawnWidth("room_2", 60, 20, 4),
        room("room_3", 40, 12, 6, 6),
        tunnel("tunnel_2", 50, 12, 20, 3),
        tunnel("tunnel_3", 30, 12, 20, 3),
        room("room_4", 20, 5, 6, 4),
        tunnel("tunnel_4", 20, 12, 3, 14),
        roomOfDrawnWidth("room_5", 20, 20, 4),
    };
    // clang-format on
    plan.steps = {create(room_1),
                  create(tunnel_1),
                  create(room_2),
                  items(room_2, UP_TO_BOUND_PLUS_ONE),
                  create(room_3),
                  create(tunnel_2),
                  create(tunnel_3),
                  create(room_4),
                  items(room_4, BOUND_LESS_TWO),
                  create(tunnel_4),
                  create(room_5),
                  items(room_5, UP_TO_BOUND_PLUS_THREE),
                  choose(2),
                  exitIn(room_1, ON_ODD),
                  items(room_4, BOUND_LESS_TWO, ON_ODD),
                  exitIn(room_4, ON_EVEN),
                  items(room_1, BOUND_LESS_TWO, ON_EVEN)};
    plan.append_order = {room_1, tunnel_1, room_2, room_3, tunnel_2, tunnel_3, room_4, tunnel_4, room_5};
    return plan;
}

// A top row, a tunnel down to a wide room and a room at each end of it; room_1 stands alone.
// The exit goes by the parity of one draw, like the other two-way choices: odd puts it in room_5
// and then seeds room_6, even puts it in room_6.
LayoutPlan layout2() {
    enum { room_1, room_2, tunnel_1, room_3, tunnel_2, room_4, tunnel_3, tunnel_4, room_5, room_6 };
    LayoutPlan plan;
    // clang-format off
    plan.areas = {
        room("room_1", 50, 5, 5, 5),
        room("room_2", 20, 10, 5, 4),
        tunnel("tunnel_1", 30, 10, 22, 3),
        room("room_3", 40, 10, 5, 5),
        tunnel("tunnel_2", 40, 16, 3, 10),
        room("room_4", 37, 20, 16, 5),
        tunnel("tunnel_3", 25, 20, 14, 2),
        tunnel("tunnel_4", 50, 20, 14, 2),
        room("room_5", 18, 20, 5, 5),
        room("room_6", 56, 20, 5, 5),
    };
    // clang-format on
    plan.steps = {create(room_1),
                  items(room_1, UP_TO_BOUND),
                  create(room_2),
                  create(tunnel_1),
                  items(room_2, ONE_TO_BOUND),
                  create(room_3),
                  create(tunnel_2),
                  create(room_4),
                  items(room_4, UP_TO_BOUND),
                  create(tunnel_3),
                  create(tunnel_4),
                  create(room_5),
                  create(room_6),
                  choose(2),
                  exitIn(room_5, ON_ODD),
                  items(room_6, UP_TO_BOUND_PLUS_ONE, ON_ODD),
                  exitIn(room_6, ON_EVEN)};
    plan.append_order = {room_1, tunnel_1, room_2, room_3, tunnel_2, room_4, tunnel_3, tunnel_4, room_5, room_6};
    return plan;
}

// A long top tunnel with rooms hanging off it; the exit is in room_4 three times in four.
LayoutPlan layout3() {
    enum { room_1, tunnel_1, tunnel_2, room_3, tunnel_3, room_4, room_5, tunnel_4, room_6, tunnel_5, room_7 };
    LayoutPlan plan;
    // clang-format off
    plan.areas = {
        room("room_1", 40, 15, 5, 6),
        tunnel("tunnel_1", 40, 10, 3, 8),
        tunnel("tunnel_2", 26, 7, 44, 2),
        room("room_3", 4, 6, 5, 6),
        tunnel("tunnel_3", 4, 12, 3, 14),
        room("room_4", 4, 19, 5, 6),
        room("room_5", 50, 7, 11, 3),
        tunnel("tunnel_4", 50, 12, 3, 14),
        room("room_6", 50, 19, 5, 6),
        tunnel("tunnel_5", 9, 19, 5, 2),
        room("room_7", 14, 19, 5, 6),
    };
    // clang-format on
    plan.steps = {create(room_1),
                  create(tunnel_1),
                  create(tunnel_2),
                  create(room_3),
                  create(tunnel_3),
                  create(room_4),
                  create(room_5),
                  create(tunnel_4),
                  create(room_6),
                  create(tunnel_5),
                  create(room_7),
                  items(room_6, UP_TO_BOUND_PLUS_ONE),
                  items(room_5, UP_TO_BOUND_PLUS_ONE),
                  choose(4),
                  exitIn(room_4, Branch::IfNonZero),
                  exitIn(room_7, Branch::IfZero),
                  items(room_4, UP_TO_BOUND_PLUS_THREE, Branch::IfZero)};
    plan.append_order = {room_1, tunnel_1, tunnel_2, room_3,   tunnel_3, room_4,
                         room_5, tunnel_4, room_6,   tunnel_5, room_7};
    return plan;
}

}  // namespace

const std::vector<LayoutPlan>& levelLayouts() {
    static const std::vector<LayoutPlan> layouts = {layout0(), layout1(), layout2(), layout3()};
    static_assert(LAYOUT_COUNT == 4, "one plan for each layout the generator can draw");
    return layouts;
}
