/*
 * Brings up an X display with the openbox window manager on it, once for the whole program, and
 * drives its windows through xdotool. The first call of shared runs start, and every later call
 * hands back the same desktop or the same reason for failure. The order in start matters: the X
 * server comes first, then openbox, and it succeeds only after openbox has announced itself on the
 * root window, so that window searches and key presses meet a managed desktop.
 */
#include "support/Desktop.h"

#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "support/XvfbServer.h"

namespace {

// Whether a window manager has announced itself on the display, as the desktop standards ask.
bool windowManagerRunning() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // False lets Xlib create the atom when no client has used the name yet, so the query below is
    // valid even before the window manager is up.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data);
    // A missing property also yields Success, with type None and a count of 0, so the type and the
    // count have to be checked too.
    const bool announced = result == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    XCloseDisplay(display);
    return announced;
}

}  // namespace

Desktop* Desktop::shared(std::string& why) {
    static Desktop desktop;
    static std::string failure;
    // Initialised after the two statics above, which it uses. A failed start is not tried again.
    static const bool started = desktop.start(failure);
    why = failure;
    return started ? &desktop : nullptr;
}

bool Desktop::start(std::string& why) {
    if (!XvfbServer::installed()) {
        why = "Xvfb is not installed (make test installs it)";
        return false;
    }
    if (XvfbServer::shared(why).display().empty()) return false;
    ChildLaunch launch;
    launch.arguments = {"openbox"};
    launch.output_file = "/dev/null";
    launch.error_file = "/dev/null";
    if (!m_window_manager.start(launch, why)) return false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!windowManagerRunning()) {
        // Asked on each round, so an openbox that dies ends the wait after about 20 ms instead of
        // 30 seconds.
        if (!m_window_manager.running()) {
            why = "openbox ended at once: " + m_window_manager.describeEnd();
            return false;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            why = "openbox did not take over the display";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Desktop::waitForWindow(const std::string& title, std::chrono::seconds limit) const {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    // The search runs at least once, even with a limit of zero. The ^ and $ keep "Game" from
    // matching a window titled "Game over".
    do {
        std::string found;
        if (runXdotool("search --onlyvisible --name '^" + title + "$'", &found) == 0 && !found.empty())
            return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < give_up);
    return "";
}

bool Desktop::activate(const std::string& window) const { return runXdotool("windowactivate --sync " + window) == 0; }

bool Desktop::pressKeys(const std::string& keys) const { return runXdotool("key " + keys) == 0; }
