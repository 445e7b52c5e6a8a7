// Placeholder until the SFML window lands: a window display cannot start yet.
#include "df/WindowBackend.h"

namespace df {

std::unique_ptr<Backend> makeWindowBackend() { return nullptr; }

} // namespace df
