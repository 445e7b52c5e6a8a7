#pragma once

#include <string>
#include <vector>

/// What the recording bot is to do in one recording: the seed and the goals, played in order.
/// A plan is text, one instruction a line, '#' starting a comment:
///
///     seed 12        the run's random seed (once, first)
///     keys wasd      walk with W A S D from here on ("keys arrows": the arrows, the default)
///     start          press P on the title screen
///     coin           walk to the nearest coin and take it (also "food", "exit")
///     coins          take every coin the level has
///     die            stand still until the run ends
///     wait 40        do nothing for 40 frames
///     quit           press Q on the title screen
///     close          close the window
///
/// When the goals run out the bot closes the window, which ends the game and the recording.
struct Plan {
    enum class Kind { Start, Take, TakeAll, Die, Wait, Quit, Close, UseArrows, UseLetters };

    struct Goal {
        Kind kind = Kind::Close;
        std::string item_type;  // for Take and TakeAll: the type of the item, as the world types it
        int frames = 0;         // for Wait
        int line = 0;           // where the plan says it, for messages
    };

    unsigned int seed = 1;
    std::vector<Goal> goals;

    /// Reads a plan; false with one line in `error` (naming the file and the line) when malformed.
    static bool parse(const std::string& text, const std::string& file_name, Plan& out, std::string& error);
    static bool load(const std::string& path, Plan& out, std::string& error);

    /// The goal as the plan writes it ("coin", "wait 40").
    static std::string describe(const Goal& goal);
};
