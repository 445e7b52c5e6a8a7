#pragma once

namespace df::priv {

/// How many times the game has slept (handing the browser its thread) since it started: the page's
/// frame yield tells from it whether a frame has slept.
int pageSleepsSoFar();

}  // namespace df::priv
