/*
 * Compares the game's state, its world and the drawn frame after a frame with a RunState captured
 * before it, and returns the contradictions as lines of text. The check picks the rules for a run
 * or for the title screen, then looks at what was printed, since a run's end shows there. Some
 * memory is carried between calls: the item count of the level, the place in the log up to which
 * end blocks were matched, and the largest world seen. The frames of a game must therefore be
 * checked in order.
 */
#include "FrameChecks.h"

#include <algorithm>
#include <set>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Item.h"
#include "player/Player.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

/// The world sorted by what each object is to the game.
struct WorldCensus {
    std::vector<df::Object*> players;
    std::vector<GameStart*> titles;
    std::vector<df::ViewObject*> counters;
    std::vector<Room*> areas;
    std::vector<Item*> items;
    // Also counted in items, so the exit is part of the item total that checkRun watches.
    std::vector<df::Object*> exits;
    // Whatever no other list took; checkRun reports these objects as faults.
    std::vector<df::Object*> others;
    int total = 0;

    // The first matching test decides, so an object lands in one list, apart from the exit. The
    // title is tried before the general view object, which keeps it out of the counters whatever
    // it derives from.
    WorldCensus() {
        const df::ObjectList all = df::WorldManager::getInstance().getAllObjects();
        for (df::Object* object : all) {
            ++total;
            if (object->getType() == PLAYER_TYPE) {
                players.push_back(object);
            } else if (auto* title = dynamic_cast<GameStart*>(object)) {
                titles.push_back(title);
            } else if (auto* counter = dynamic_cast<df::ViewObject*>(object)) {
                counters.push_back(counter);
            } else if (auto* area = dynamic_cast<Room*>(object)) {
                areas.push_back(area);
            } else if (auto* item = dynamic_cast<Item*>(object)) {
                items.push_back(item);
                if (item->getType() == EXIT_TYPE) exits.push_back(item);
            } else {
                others.push_back(object);
            }
        }
    }
};

/// One HUD counter as the game should show it.
struct CounterWant {
    const char* label;
    int value;
    // The display the LevelManager holds, compared by address to tell it from a second counter
    // with the same label.
    const df::ViewObject* registered;
};

std::string describeObject(const df::Object* object) {
    const df::Vector p = object->getPosition();
    return "'" + object->getType() + "' at " + std::to_string(p.getX()) + "," + std::to_string(p.getY());
}

// The text has to lie within a single row; a match across a row break is not found.
bool gridShows(const df::Harness& harness, const std::string& text) {
    for (const std::string& row : harness.grid()) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

void checkCounter(std::vector<std::string>& faults, const WorldCensus& census, const CounterWant& want,
                  const df::Harness& harness) {
    std::vector<const df::ViewObject*> found;
    for (const df::ViewObject* counter : census.counters) {
        if (counter->getViewString() == want.label) found.push_back(counter);
    }
    const std::string label = want.label;
    // With no counter, or several, there is no single value to compare, so the remaining checks
    // are skipped.
    if (found.size() != 1) {
        faults.push_back(std::to_string(found.size()) + " '" + label + "' counters in a run");
        return;
    }
    if (found.front() != want.registered) {
        faults.push_back("the '" + label + "' counter in the world is not the registered one");
    }
    const int shown = found.front()->getValue();
    if (shown != want.value) {
        faults.push_back("'" + label + "' counter holds " + std::to_string(shown) + " but the game has " +
                         std::to_string(want.value));
    }
    // The counter draws "| label value |" on its row.
    const std::string drawn = "| " + label + " " + std::to_string(shown) + " |";
    if (!gridShows(harness, drawn)) {
        faults.push_back("the frame does not show \"" + drawn + "\"");
    }
}

/// The exit is drawn exactly while the area its position lies in is discovered, even where its
/// box sticks out of that area.
void checkExitShown(std::vector<std::string>& faults, const df::Object* exit, const df::Harness& harness) {
    // The lookup goes by the exit's position, not its box. Where no area holds that position, the
    // exit counts as undiscovered and must not be drawn.
    const Room* area = LevelManager::getInstance().roomAt(exit->getPosition());
    const bool discovered = area != nullptr && area->isDiscovered();
    const std::vector<df::DrawnCell> drawn = harness.cellsWith('E');
    // Other cells may hold the same letter, so only one at the exit's own position counts.
    const bool shown = std::any_of(drawn.begin(), drawn.end(),
                                   [&](const df::DrawnCell& cell) { return cell.position == exit->getPosition(); });
    if (discovered && !shown)
        faults.push_back("the exit's area is discovered but the exit is not drawn: " + describeObject(exit));
    if (!discovered && shown)
        faults.push_back("the exit is drawn before its area is discovered: " + describeObject(exit));
}

}  // namespace

RunState RunState::capture() {
    LevelManager& levels = LevelManager::getInstance();
    RunState state;
    state.in_run = levels.hasPlayer();
    // The player is asked only while there is one; between runs the coins read 0.
    state.coins = state.in_run ? levels.getPlayer()->getCoins() : 0;
    state.time_survived = levels.getTimeSurvived();
    state.level = levels.getLevel();
    return state;
}

std::vector<std::string> FrameChecks::check(const RunState& before, const std::string& printed,
                                            const df::Harness& harness) {
    std::vector<std::string> faults;
    const bool in_run = LevelManager::getInstance().hasPlayer();
    // Printed output marks the end, not a missing player, because a new run may already stand when
    // the frame is over.
    const bool run_ended = before.in_run && !printed.empty();
    // A new level: a run has begun (maybe in the frame the last one ended) or an exit was taken.
    const bool new_level = !before.in_run || run_ended || LevelManager::getInstance().getLevel() != before.level;
    if (new_level) {
        // Has to precede checkRun. The high limit lets the first item count of the new level pass
        // and become the one that later frames are held to.
        m_level_items = FrameChecks::kMaxObjects;
    }
    if (in_run) {
        checkRun(faults, harness);
    } else {
        checkBetweenRuns(faults, harness);
    }
    checkEndLine(faults, before, printed, run_ended, harness);
    // The one ending that run_ended cannot see, as it needs printed text: the player is gone and
    // nothing was written.
    if (before.in_run && !in_run && printed.empty()) {
        faults.push_back("the run ended without an end line on standard output");
    }
    return faults;
}

void FrameChecks::checkRun(std::vector<std::string>& faults, const df::Harness& harness) {
    LevelManager& levels = LevelManager::getInstance();
    const WorldCensus census;
    m_max_objects = std::max(m_max_objects, census.total);
    Player* player = levels.getPlayer();

    if (census.players.size() != 1) {
        faults.push_back(std::to_string(census.players.size()) + " players in the world in a run");
    } else if (census.players.front() != player) {
        faults.push_back("the player in the world is not the registered one");
    }
    if (!census.titles.empty()) faults.push_back("a title screen stands during a run");

    const df::Box player_box = df::getWorldBox(player);
    const std::vector<Room*>& rooms = levels.getRooms();
    // One area has to hold the whole box; a box lying half in one area and half in its neighbour
    // is a fault.
    const bool inside = std::any_of(rooms.begin(), rooms.end(), [&](const Room* area) {
        return df::boxContainsBox(df::getWorldBox(area), player_box);
    });
    if (!inside) faults.push_back("the player's box lies in no area: " + describeObject(player));

    const auto exit_rooms =
        std::count_if(rooms.begin(), rooms.end(), [](const Room* area) { return area->getType() == EXIT_ROOM_TYPE; });
    if (census.exits.size() != 1 || exit_rooms != 1) {
        faults.push_back(std::to_string(census.exits.size()) + " exits and " + std::to_string(exit_rooms) +
                         " exit rooms on the level");
    }

    // With several exits or none, the fault above already tells it, and front() needs an entry.
    if (census.exits.size() == 1) checkExitShown(faults, census.exits.front(), harness);

    checkCounter(faults, census, {TIME_TAG, levels.getTime(), levels.getTimeDisplay()}, harness);
    checkCounter(faults, census, {LIVES_TAG, player->getLives(), levels.getLivesDisplay()}, harness);
    checkCounter(faults, census, {COINS_TAG, player->getCoins(), levels.getCoinsDisplay()}, harness);
    // checkCounter looks only for its own label, so a view object with some other label is found
    // by this count.
    if (census.counters.size() != 3) {
        faults.push_back(std::to_string(census.counters.size()) + " view objects in a run");
    }

    // Nothing of an earlier level stays: the world's areas are exactly the level's.
    const std::set<const Room*> listed(rooms.begin(), rooms.end());
    const std::set<const Room*> present(census.areas.begin(), census.areas.end());
    // Areas are compared by identity, so five stale areas against five listed ones still differ.
    // The size test adds the case of an area listed twice, which a set would hide.
    if (listed != present || listed.size() != rooms.size()) {
        faults.push_back(std::to_string(census.areas.size()) + " areas in the world but " +
                         std::to_string(rooms.size()) + " in the level");
    }
    const int items = static_cast<int>(census.items.size());
    // Within a level the number of items may fall or stay but not rise: 9, 8, 8 passes, while 8
    // then 9 is a fault.
    if (items > m_level_items) {
        faults.push_back("the level's items grew from " + std::to_string(m_level_items) + " to " +
                         std::to_string(items));
    }
    // Stored even after a fault, so one increase is reported once and not again in the following
    // frames.
    m_level_items = items;
    for (const df::Object* other : census.others) {
        faults.push_back("an object the game does not know: " + describeObject(other));
    }
    if (census.total > kMaxObjects) {
        faults.push_back(std::to_string(census.total) + " objects in the world");
    }
}

void FrameChecks::checkBetweenRuns(std::vector<std::string>& faults, const df::Harness& harness) {
    const WorldCensus census;
    m_max_objects = std::max(m_max_objects, census.total);
    // Both halves are needed: one title among other objects fails on the total, and a lone object
    // that is no title fails on the titles.
    if (census.titles.size() != 1 || census.total != 1) {
        faults.push_back("between runs the world holds " + std::to_string(census.total) + " objects, " +
                         std::to_string(census.titles.size()) + " of them title screens");
    }
    if (!LevelManager::getInstance().getRooms().empty()) {
        faults.push_back("the level manager lists areas between runs");
    }
    // The labels stand without a value because a counter is wrong here whatever it shows.
    for (const char* label : {"| Time ", "| Lives ", "| Coins "}) {
        if (gridShows(harness, label)) {
            faults.push_back(std::string("the title frame shows \"") + label + "\"");
        }
    }
}

void FrameChecks::checkEndLine(std::vector<std::string>& faults, const RunState& before, const std::string& printed,
                               bool run_ended, const df::Harness& harness) {
    if (printed.empty()) return;
    // As check computes it, printed text without run_ended means that no run was going before the
    // frame.
    if (!run_ended) {
        faults.push_back("standard output outside a run's end: \"" + printed + "\"");
        return;
    }
    // The numbers come from the state before the frame, since a new run may have reset the live
    // ones. With 4 coins, time 120 and level 3 the text is "4 coins; 120 time survived; 3 max
    // level reached."
    const std::string message = std::to_string(before.coins) + " coins; " + std::to_string(before.time_survived) +
                                " time survived; " + std::to_string(before.level) + " max level reached.";
    // The escaped bytes are the UTF-8 form of an em dash, and the comparison is byte for byte,
    // final newline included.
    const std::string line = "You died \xE2\x80\x94 " + message + "\n";
    if (printed != line) {
        faults.push_back("end line \"" + printed + "\" where the counters give \"" + line + "\"");
    }
    const std::string log = harness.logText();
    const std::string block = "\n==YOU DIED :(\n ==" + message + "\n";
    // Searching from the end of the last match makes two runs with equal numbers need two blocks;
    // from the start, the first block would serve for both. This relies on the log text only
    // growing between calls.
    const size_t at = log.find(block, m_log_checked);
    if (at == std::string::npos) {
        faults.push_back("the log lacks the end block for \"" + message + "\"");
    } else {
        m_log_checked = at + block.size();
    }
}
