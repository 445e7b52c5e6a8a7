#include "df/EventView.h"

namespace df {

const char* const VIEW_EVENT = "df-view";

}  // namespace df
