#pragma once

#include <vector>

#include "df/HeadlessBackend.h"

class PlayBot;

/// The headless display with the bot at the keyboard: the engine asks it for each frame's input
/// as it would ask a window, so the game runs exactly as it does for a player.
class BotBackend : public df::HeadlessBackend {
public:
    explicit BotBackend(PlayBot& bot) : m_bot(bot) {}

    void pollEvents(int frame, std::vector<df::WindowEvent>& events) override;

private:
    PlayBot& m_bot;
};
