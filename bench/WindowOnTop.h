#pragma once

#include <string>

/// Raises the top-level window titled `title` above the others on the X server DISPLAY names, and
/// waits until the server has done it. A window that others cover is clipped away when its frame
/// is shown, so a frame timed there would leave out the copy to the screen that every frame a
/// player sees pays. False when no such window is found.
bool raiseWindowTitled(const std::string& title);
