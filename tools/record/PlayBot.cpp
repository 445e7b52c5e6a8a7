/*
 * Turns the goals of a plan into keyboard and window events, frame by frame. Until the bot is
 * finished, a call to play first judges what the keys of the previous frame did to the world, then
 * lets goals act until one has to wait for the next frame. A result shows only after the game has
 * handled the keys, so walk and act leave a pending check behind, with the goal it belongs to and,
 * for pickups, a baseline. A failed check or goal is kept as an error text, which makes play close
 * the window.
 */
#include "PlayBot.h"

#include <utility>

#include "Route.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Keyboard.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/MoveKeys.h"
#include "player/Player.h"

namespace {

// A goal that waits on the game (a death, say) gives up after this many frames.
constexpr int GOAL_FRAME_LIMIT = 20000;

Player* currentPlayer() {
    LevelManager& level_manager = LevelManager::getInstance();
    return level_manager.hasPlayer() ? level_manager.getPlayer() : nullptr;
}

// Read twice for a pickup: walk stores the count before the game sees the last key, and
// checkLastFrame compares the count after it.
int itemCount(const std::string& type) { return df::WorldManager::getInstance().objectsOfType(type).getCount(); }

std::string placeText(df::Vector place) {
    return "(" + std::to_string(place.getX()) + ", " + std::to_string(place.getY()) + ")";
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The goal indices m_next and m_checked point into this own copy of the plan.
PlayBot::PlayBot(Plan plan) : m_plan(std::move(plan)) {}

void PlayBot::play(int frame, std::vector<df::WindowEvent>& events) {
    if (m_finished) return;
    // This must run before any goal acts, because acting overwrites the pending check and its
    // baseline.
    if (!checkLastFrame()) {
        events.push_back({df::WindowEvent::Kind::Closed, df::Keyboard::UNDEFINED_KEY});
        return;
    }
    // Goals that need no frame of their own are passed in one call: "keys wasd" followed by
    // "start" switches the keys and presses P in the same frame.
    while (m_next < m_plan.goals.size()) {
        const Plan::Goal& goal = m_plan.goals[m_next];
        if (m_goal_started < 0) m_goal_started = frame;
        const Outcome outcome = act(goal, frame, events);
        // Tested before the outcome, so the Busy that act and walk return along with a failure has
        // no meaning of its own.
        if (hasFailed()) {
            events.push_back({df::WindowEvent::Kind::Closed, df::Keyboard::UNDEFINED_KEY});
            m_finished = true;
            return;
        }
        if (outcome == Outcome::Busy) return;
        ++m_next;
        m_goal_started = -1;
        // A route belongs to one goal; a leftover one would keep walk from planning for the next
        // item.
        m_route.clear();
        if (outcome == Outcome::Stepped || m_finished) return;
    }
    // Out of goals: closing the window ends the game, and so the recording.
    events.push_back({df::WindowEvent::Kind::Closed, df::Keyboard::UNDEFINED_KEY});
    m_finished = true;
}

PlayBot::Outcome PlayBot::act(const Plan::Goal& goal, int frame, std::vector<df::WindowEvent>& events) {
    const LevelManager& level_manager = LevelManager::getInstance();
    switch (goal.kind) {
        case Plan::Kind::UseArrows:
        case Plan::Kind::UseLetters:
            m_use_letters = goal.kind == Plan::Kind::UseLetters;
            return Outcome::Done;
        case Plan::Kind::Start:
            if (level_manager.hasPlayer()) {
                fail(m_next, "a run is going already; there is no title screen");
                return Outcome::Busy;
            }
            tap(df::Keyboard::P, events);
            // Whether P worked can only be seen in the next frame. By then m_next has moved on, so
            // m_checked keeps the index for the message.
            m_check = Check::RunStarted;
            m_checked = m_next;
            return Outcome::Stepped;
        case Plan::Kind::Take:
        case Plan::Kind::TakeAll:
            return walk(goal, events);
        case Plan::Kind::Die:
            if (!level_manager.hasPlayer()) {
                ++m_deaths;
                return Outcome::Done;
            }
            if (frame - m_goal_started > GOAL_FRAME_LIMIT) fail(m_next, "the run did not end");
            return Outcome::Busy;
        case Plan::Kind::Wait:
            // With "wait 40" begun in frame 100, frames 100 to 139 stay idle and the goal is done
            // in frame 140, where the next goal can act at once. "wait 0" is done immediately.
            return frame - m_goal_started >= goal.frames ? Outcome::Done : Outcome::Busy;
        case Plan::Kind::Quit:
            if (level_manager.hasPlayer()) {
                fail(m_next, "a run is going; Q quits only from the title screen");
                return Outcome::Busy;
            }
            tap(df::Keyboard::Q, events);
            m_finished = true;
            return Outcome::Stepped;
        case Plan::Kind::Close:
            events.push_back({df::WindowEvent::Kind::Closed, df::Keyboard::UNDEFINED_KEY});
            m_finished = true;
            return Outcome::Stepped;
    }
    return Outcome::Done;
}

PlayBot::Outcome PlayBot::walk(const Plan::Goal& goal, std::vector<df::WindowEvent>& events) {
    const Player* player = currentPlayer();
    if (player == nullptr) {
        fail(m_next, "no run is going");
        return Outcome::Busy;
    }
    // The route is planned once and then followed a step per frame; an empty route means that
    // planning is due.
    if (m_route.empty()) {
        m_route = findRoute(*player, goal.item_type);
        m_route_step = 0;
        if (m_route.empty()) {
            // Every coin of the level taken is what "coins" asks for.
            if (goal.kind == Plan::Kind::TakeAll) return Outcome::Done;
            fail(m_next, "no " + goal.item_type + " can be reached on level " +
                             std::to_string(LevelManager::getInstance().getLevel()));
            return Outcome::Busy;
        }
    }
    const df::Vector here = player->getPosition();
    const df::Vector there = m_route[m_route_step];
    // Picks the key whose one-cell move leads exactly to the next place. If no direction fits, no
    // key is sent and the check in the next frame fails the goal.
    for (const MoveDirection& direction : MOVE_DIRECTIONS) {
        if (here + df::Vector(static_cast<float>(direction.dx), static_cast<float>(direction.dy)) == there) {
            tap(m_use_letters ? direction.letter : direction.arrow, events);
        }
    }
    m_expected_place = there;
    m_check = Check::Walked;
    m_checked = m_next;
    // Before the last step, Walked stays as the check. On the last step the code below replaces it
    // with a check on the item or the level, since taking an exit builds a new level and the
    // player's place says nothing then.
    if (++m_route_step < m_route.size()) return Outcome::Busy;

    // The last step takes the item: one fewer of its kind lies in the world, or a new level is
    // built.
    if (goal.item_type == EXIT_TYPE) {
        m_check = Check::ExitTaken;
        m_baseline = LevelManager::getInstance().getLevel();
    } else {
        m_check = goal.item_type == COIN_TYPE ? Check::CoinTaken : Check::FoodTaken;
        // With 3 coins in the world now, the next frame must find 2 or fewer.
        m_baseline = itemCount(goal.item_type);
    }
    // Dropping the route makes the next frame plan afresh to the nearest remaining item. Busy
    // keeps the goal current until findRoute comes back empty, which ends it as Done.
    if (goal.kind == Plan::Kind::TakeAll) {
        m_route.clear();
        return Outcome::Busy;
    }
    return Outcome::Stepped;
}

bool PlayBot::checkLastFrame() {
    // Taking the check out resets it, so it is judged once even if no goal sets another in this
    // frame.
    const Check check = std::exchange(m_check, Check::None);
    const Player* player = currentPlayer();
    // The position check below uses the player without a null test, so a missing player has to end
    // here. RunStarted is let through because it reports that case itself.
    if (check != Check::None && check != Check::RunStarted && player == nullptr) {
        fail(m_checked, "the run ended on the way");
        return false;
    }
    switch (check) {
        case Check::None:
            break;
        case Check::Walked:
            if (!(player->getPosition() == m_expected_place)) {
                fail(m_checked, "the player did not walk to " + placeText(m_expected_place));
            }
            break;
        case Check::RunStarted:
            if (player == nullptr) fail(m_checked, "P did not start a run");
            ++m_runs;
            break;
        case Check::CoinTaken:
            if (itemCount(COIN_TYPE) >= m_baseline) fail(m_checked, "no coin was taken");
            ++m_coins;
            break;
        case Check::FoodTaken:
            if (itemCount(FOOD_TYPE) >= m_baseline) fail(m_checked, "no food was taken");
            ++m_food;
            break;
        case Check::ExitTaken:
            if (LevelManager::getInstance().getLevel() <= m_baseline) fail(m_checked, "the level did not change");
            ++m_exits;
            break;
    }
    return !hasFailed();
}

void PlayBot::tap(df::Keyboard::Key key, std::vector<df::WindowEvent>& events) {
    events.push_back({df::WindowEvent::Kind::KeyPressed, key});
    // The release follows in the same frame, so no key stays held into the next one and a step is
    // a single press.
    events.push_back({df::WindowEvent::Kind::KeyReleased, key});
}

void PlayBot::fail(size_t index, const std::string& reason) {
    const Plan::Goal& goal = m_plan.goals[index];
    m_error = "line " + std::to_string(goal.line) + " '" + Plan::describe(goal) + "': " + reason;
}

std::string PlayBot::summary() const {
    return counted(m_runs, "run", "runs") + ", " + counted(m_coins, "coin", "coins") + " and " +
           std::to_string(m_food) + " food picked up, " + counted(m_exits, "exit", "exits") + " taken, " +
           counted(m_deaths, "death", "deaths");
}
