#pragma once

namespace df::priv {

/// Whether the current GL context rasterises on the CPU (Mesa's llvmpipe, softpipe or classic
/// software rasteriser): then laying the cells' texels ourselves costs less than its pipeline.
bool currentGlIsSoftware();

}  // namespace df::priv
