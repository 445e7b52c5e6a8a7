#include "WindowOnTop.h"

#include <X11/Xlib.h>

#include <vector>

namespace {

// A window manager puts each window in a frame of its own; the frames are the root's children.
constexpr int FRAME_DEPTH = 2;

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

bool isTitled(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

bool holdsTitled(Display* display, Window window, const std::string& title, int depth) {
    if (isTitled(display, window, title)) return true;
    if (depth == 0) return false;
    for (Window child : childrenOf(display, window))
        if (holdsTitled(display, child, title, depth - 1)) return true;
    return false;
}

}  // namespace

bool raiseWindowTitled(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    bool raised = false;
    for (Window top : childrenOf(display, DefaultRootWindow(display))) {
        if (!holdsTitled(display, top, title, FRAME_DEPTH - 1)) continue;
        XRaiseWindow(display, top);
        raised = true;
        break;
    }
    // Once the server has answered, the raise has been carried out.
    XSync(display, False);
    XCloseDisplay(display);
    return raised;
}
