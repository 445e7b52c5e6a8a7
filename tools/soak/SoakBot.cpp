#include "SoakBot.h"

#include "ExitPaths.h"
#include "player/MoveKeys.h"

namespace {

// How a run treats the exits: it walks toward them on this share of its moves.
constexpr double kDrives[] = {0.0, 0.3, 0.6, 0.9, 1.0};
constexpr double kMoveShare = 0.8;   // frames of a run that bring a movement key
constexpr double kOtherShare = 0.1;  // frames of a run that bring some other key
constexpr double kTitleStart = 0.2;  // title frames that bring P
constexpr double kSecondMove = 0.1;  // moves that come with a second one in the same frame
constexpr double kHold = 0.3;        // keys held down rather than tapped
constexpr double kLetGo = 0.4;       // chance, each frame, that a held key is released

}  // namespace

SoakBot::SoakBot(unsigned int seed) : m_random(seed) {}

bool SoakBot::chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < probability;
}

void SoakBot::startRun() {
    const size_t pick = std::uniform_int_distribution<size_t>(0, std::size(kDrives) - 1)(m_random);
    m_drive = kDrives[pick];
}

df::Keyboard::Key SoakBot::anyKeyButQ() {
    std::uniform_int_distribution<int> any(0, df::Keyboard::KEY_COUNT - 1);
    for (;;) {
        const auto key = static_cast<df::Keyboard::Key>(any(m_random));
        if (key != df::Keyboard::Q) return key;
    }
}

df::Keyboard::Key SoakBot::moveKey(int dx, int dy) {
    for (const MoveDirection& direction : MOVE_DIRECTIONS) {
        if (direction.dx == dx && direction.dy == dy) {
            return chance(0.5) ? direction.arrow : direction.letter;
        }
    }
    return df::Keyboard::UNDEFINED_KEY;
}

void SoakBot::pressOrTap(df::Keyboard::Key key, std::vector<BotKey>& keys) {
    for (df::Keyboard::Key held : m_held) {
        if (held == key) return;  // already down: its release is still to come
    }
    keys.push_back({key, true});
    if (chance(kHold)) {
        m_held.push_back(key);
    } else {
        keys.push_back({key, false});
    }
}

std::vector<BotKey> SoakBot::chooseKeys(bool in_run, const ExitPaths& paths, df::Vector cell) {
    std::vector<BotKey> keys;
    for (size_t i = 0; i < m_held.size();) {
        if (chance(kLetGo)) {
            keys.push_back({m_held[i], false});
            m_held.erase(m_held.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!in_run) {
        if (chance(kTitleStart)) {
            pressOrTap(df::Keyboard::P, keys);
        } else if (chance(kOtherShare)) {
            pressOrTap(anyKeyButQ(), keys);
        }
        return keys;
    }
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    if (roll < kMoveShare) {
        const int moves = chance(kSecondMove) ? 2 : 1;
        for (int n = 0; n < moves; ++n) {
            int dx = 0;
            int dy = 0;
            if (!chance(m_drive) || !paths.stepToward(cell, dx, dy)) {
                const MoveDirection& any =
                    MOVE_DIRECTIONS[std::uniform_int_distribution<size_t>(0, std::size(MOVE_DIRECTIONS) - 1)(m_random)];
                dx = any.dx;
                dy = any.dy;
            }
            pressOrTap(moveKey(dx, dy), keys);
        }
    } else if (roll < kMoveShare + kOtherShare) {
        pressOrTap(anyKeyButQ(), keys);
    }
    return keys;
}
