/*
 * Passes each frame's request for input on to the bot.
 */
#include "BotBackend.h"

#include "PlayBot.h"

void BotBackend::pollEvents(int frame, std::vector<df::WindowEvent>& events) { m_bot.play(frame, events); }
