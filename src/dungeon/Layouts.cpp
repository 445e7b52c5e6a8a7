#include "dungeon/Layouts.h"

namespace {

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
constexpr CountRule kUpToBound{0, 0};
constexpr CountRule kOneToBound{0, 1};
constexpr CountRule kBoundLessOne{0, -1};
constexpr CountRule kBoundLessTwo{0, -2};
constexpr CountRule kUpToBoundPlusOne{1, 0};
constexpr CountRule kUpToBoundPlusThree{3, 0};

constexpr Branch kOdd = Branch::IfNonZero;
constexpr Branch kEven = Branch::IfZero;

// Three rooms, two linked by one long tunnel; the exit goes in one of the two rooms at the
// bottom, which trade names on an odd draw.
LayoutPlan layout0() {
    enum { room_1, tunnel_1, tunnel_3, room_3, room_2, room_exit, tunnel_2 };
    return {{{"room_1", false, 10, 10, 15, 10},
             {"tunnel_1", true, 30, 10, 25, 3},
             {"tunnel_3", true, 10, 16, 3, 5},
             {"room_3", false, 10, 20, 5, 6},
             {"room_2", false, 50, 10, 15, 5},
             {"room_exit", false, 50, 20, 10, 6},
             {"tunnel_2", true, 50, 15, 3, 8}},
            {create(room_1), create(tunnel_1), create(tunnel_3), create(room_3), create(room_2), create(room_exit),
             create(tunnel_2), choose(2), exchange(room_3, room_exit, kOdd), items(room_1, kUpToBound),
             items(room_2, kOneToBound), exitIn(room_exit), items(room_3, kBoundLessOne)},
            {room_1, tunnel_1, tunnel_2, room_2, room_exit, room_3, tunnel_3}};
}

// An H: two vertical tunnels with a room at each end, joined by a crossbar through room_3.
LayoutPlan layout1() {
    enum { room_1, tunnel_1, room_2, room_3, tunnel_2, tunnel_3, room_4, tunnel_4, room_5 };
    return {{{"room_1", false, 60, 5, 0, 4, true},
             {"tunnel_1", true, 60, 12, 3, 14},
             {"room_2", false, 60, 20, 0, 4, true},
             {"room_3", false, 40, 12, 6, 6},
             {"tunnel_2", true, 50, 12, 20, 3},
             {"tunnel_3", true, 30, 12, 20, 3},
             {"room_4", false, 20, 5, 6, 4},
             {"tunnel_4", true, 20, 12, 3, 14},
             {"room_5", false, 20, 20, 0, 4, true}},
            {create(room_1), create(tunnel_1), create(room_2), items(room_2, kUpToBoundPlusOne), create(room_3),
             create(tunnel_2), create(tunnel_3), create(room_4), items(room_4, kBoundLessTwo), create(tunnel_4),
             create(room_5), items(room_5, kUpToBoundPlusThree), choose(2), exitIn(room_1, kOdd),
             items(room_4, kBoundLessTwo, kOdd), exitIn(room_4, kEven), items(room_1, kBoundLessTwo, kEven)},
            {room_1, tunnel_1, room_2, room_3, tunnel_2, tunnel_3, room_4, tunnel_4, room_5}};
}

// A top row, a tunnel down to a wide room and a room at each end of it; room_1 stands alone.
// The exit goes by the parity of one draw, like the other two-way choices: odd puts it in room_5
// and then seeds room_6, even puts it in room_6.
LayoutPlan layout2() {
    enum { room_1, room_2, tunnel_1, room_3, tunnel_2, room_4, tunnel_3, tunnel_4, room_5, room_6 };
    return {{{"room_1", false, 50, 5, 5, 5},
             {"room_2", false, 20, 10, 5, 4},
             {"tunnel_1", true, 30, 10, 22, 3},
             {"room_3", false, 40, 10, 5, 5},
             {"tunnel_2", true, 40, 16, 3, 10},
             {"room_4", false, 37, 20, 16, 5},
             {"tunnel_3", true, 25, 20, 14, 2},
             {"tunnel_4", true, 50, 20, 14, 2},
             {"room_5", false, 18, 20, 5, 5},
             {"room_6", false, 56, 20, 5, 5}},
            {create(room_1), items(room_1, kUpToBound), create(room_2), create(tunnel_1), items(room_2, kOneToBound),
             create(room_3), create(tunnel_2), create(room_4), items(room_4, kUpToBound), create(tunnel_3),
             create(tunnel_4), create(room_5), create(room_6), choose(2), exitIn(room_5, kOdd),
             items(room_6, kUpToBoundPlusOne, kOdd), exitIn(room_6, kEven)},
            {room_1, tunnel_1, room_2, room_3, tunnel_2, room_4, tunnel_3, tunnel_4, room_5, room_6}};
}

// A long top tunnel with rooms hanging off it; the exit is in room_4 three times in four.
LayoutPlan layout3() {
    enum { room_1, tunnel_1, tunnel_2, room_3, tunnel_3, room_4, room_5, tunnel_4, room_6, tunnel_5, room_7 };
    return {{{"room_1", false, 40, 15, 5, 6},
             {"tunnel_1", true, 40, 10, 3, 8},
             {"tunnel_2", true, 26, 7, 44, 2},
             {"room_3", false, 4, 6, 5, 6},
             {"tunnel_3", true, 4, 12, 3, 14},
             {"room_4", false, 4, 19, 5, 6},
             {"room_5", false, 50, 7, 11, 3},
             {"tunnel_4", true, 50, 12, 3, 14},
             {"room_6", false, 50, 19, 5, 6},
             {"tunnel_5", true, 9, 19, 5, 2},
             {"room_7", false, 14, 19, 5, 6}},
            {create(room_1), create(tunnel_1), create(tunnel_2), create(room_3), create(tunnel_3), create(room_4),
             create(room_5), create(tunnel_4), create(room_6), create(tunnel_5), create(room_7),
             items(room_6, kUpToBoundPlusOne), items(room_5, kUpToBoundPlusOne), choose(4),
             exitIn(room_4, Branch::IfNonZero), exitIn(room_7, Branch::IfZero),
             items(room_4, kUpToBoundPlusThree, Branch::IfZero)},
            {room_1, tunnel_1, tunnel_2, room_3, tunnel_3, room_4, room_5, tunnel_4, room_6, tunnel_5, room_7}};
}

}  // namespace

const std::vector<LayoutPlan>& levelLayouts() {
    static const std::vector<LayoutPlan> layouts = {layout0(), layout1(), layout2(), layout3()};
    return layouts;
}
