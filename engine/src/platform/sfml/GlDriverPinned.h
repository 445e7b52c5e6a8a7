#pragma once

namespace df::priv {

/// Under AddressSanitizer, marks the OpenGL drivers loaded now as never to be unloaded; elsewhere
/// does nothing. A driver keeps memory in its own globals and is unloaded when the process ends,
/// just before the leak check, which then reports that memory as lost. Kept loaded, the memory is
/// still reachable, and only real leaks are reported. Called once a GL context exists. A program
/// that links it also leaves the drivers' thread-local blocks to the leak check's heap scan (the
/// source says why).
void pinGlDrivers();

}  // namespace df::priv
