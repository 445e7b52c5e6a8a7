/*
 * Defines the one text constant that names keyboard events.
 */
#include "df/EventKeyboard.h"

namespace df {

const char* const KEYBOARD_EVENT = "df-keyboard";

}  // namespace df
