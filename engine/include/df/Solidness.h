#pragma once

namespace df {

/// How an object would take part in collisions. The engine moves nothing by itself and tests no
/// collision (setPosition places an object at once), so an object's solidness is kept and read
/// back but changes nothing.
enum Solidness {
    HARD = 0,
    SOFT = 1,
    SPECTRAL = 2,
};

}  // namespace df
