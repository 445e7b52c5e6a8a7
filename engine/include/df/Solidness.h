#pragma once

namespace df {

/// How an object takes part in collisions. Only objects moved by the world's own movement
/// collide; an object placed with setPosition never does.
enum Solidness {
    HARD = 0,
    SOFT = 1,
    SPECTRAL = 2,
};

}  // namespace df
