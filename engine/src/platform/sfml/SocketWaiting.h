#pragma once

namespace df::priv {

/// Whether the socket `fd` has something to read (or has closed), asked without waiting.
bool socketHasData(int fd);

}  // namespace df::priv
