#include "df/EventStep.h"

namespace df {

const char* const STEP_EVENT = "df-step";

}  // namespace df
