#pragma once

#include <string>
#include <vector>

#include "Plan.h"
#include "df/Backend.h"
#include "df/Keyboard.h"
#include "df/Vector.h"

/// Plays the game by a plan, through the keyboard only: each frame it looks at the world and
/// chooses the keys a player would press. It checks that every goal did what it should (a coin
/// taken leaves the world, an exit builds a new level); when one does not, it stops and closes the
/// window.
class PlayBot {
public:
    explicit PlayBot(Plan plan);

    /// Appends the input of frame `frame` to `events`.
    void play(int frame, std::vector<df::WindowEvent>& events);

    bool hasFailed() const { return !m_error.empty(); }
    /// One line: the goal that failed, its line in the plan and why.
    const std::string& getError() const { return m_error; }
    /// What was done, e.g. "2 runs, 7 coins and 1 food picked up, 3 exits taken, 1 death".
    std::string summary() const;

private:
    enum class Outcome {
        Busy,     // the goal goes on in the next frame
        Done,     // the goal is met; the next one may act in this frame
        Stepped,  // the goal is met with this frame's keys; the next one starts in the next frame
    };
    // What the keys given last frame must have done, checked at the start of the next frame.
    enum class Check { None, Walked, RunStarted, CoinTaken, FoodTaken, ExitTaken };

    Outcome act(const Plan::Goal& goal, int frame, std::vector<df::WindowEvent>& events);
    Outcome walk(const Plan::Goal& goal, std::vector<df::WindowEvent>& events);
    bool checkLastFrame();
    static void tap(df::Keyboard::Key key, std::vector<df::WindowEvent>& events);
    /// Fails the goal at `goal` (in the plan's goals).
    void fail(size_t goal, const std::string& reason);

    Plan m_plan;
    size_t m_next = 0;        // the goal being played
    int m_goal_started = -1;  // the frame the current goal started in
    std::vector<df::Vector> m_route;
    size_t m_route_step = 0;
    bool m_use_letters = false;
    bool m_finished = false;
    std::string m_error;

    Check m_check = Check::None;
    df::Vector m_expected_place;
    int m_baseline = 0;    // the counter the check compares with
    size_t m_checked = 0;  // the goal whose keys are checked

    int m_runs = 0;
    int m_coins = 0;
    int m_food = 0;
    int m_exits = 0;
    int m_deaths = 0;
};
