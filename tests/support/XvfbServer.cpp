/*
 * Runs an Xvfb process for tests and drives the windows on it. The server reports its display
 * number through a pipe, and start then points DISPLAY at it until stop puts the former value
 * back. The xdotool and Xlib helpers find their display through that variable, which the whole
 * process shares, so they reach this server only between a successful start and stop.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <X11/Xlib.h>

bool XvfbServer::installed() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

XvfbServer& XvfbServer::shared(std::string& why) {
    static XvfbServer server;
    // A function's static is set once, so the start is tried a single time and its result kept.
    // Only that first call can get the detailed reason; later ones get the general one below.
    static const bool started = server.start("1280x1024x24", why);
    if (!started && why.empty()) why = "Xvfb did not start earlier in this run";
    return server;
}

bool XvfbServer::start(const std::string& screen, std::string& why) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        why = "no pipe";
        return false;
    }
    // Xvfb finds a free display itself and writes its number to the pipe once it is ready, so
    // tests running side by side never fight over one.
    ChildLaunch launch;
    launch.arguments = {"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0", screen, "-nolisten",
                        "tcp",  "-noreset"};
    launch.output_file = "/dev/null";
    launch.error_file = "/dev/null";
    // Ended gently, even when the test program is killed, so it takes its lock file with it.
    launch.parent_death_signal = SIGTERM;
    const bool started = m_server.start(launch, why);
    // Once this copy is closed, the read end reports end of file if Xvfb exits early. With it
    // open, that would show only when the poll times out.
    close(pipe_ends[1]);
    if (!started) {
        close(pipe_ends[0]);
        return false;
    }

    std::string number;
    pollfd ready{pipe_ends[0], POLLIN, 0};
    // The 20 seconds hold for each wait, not for the whole number. Bytes are taken up to the
    // newline, so "57" and a newline give display ":57".
    while (poll(&ready, 1, 20000) > 0) {
        char ch = 0;
        if (read(pipe_ends[0], &ch, 1) != 1 || ch == '\n') break;
        number += ch;
    }
    close(pipe_ends[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display";
        // On a fresh object m_display is still empty, so this leaves DISPLAY alone.
        stop();
        return false;
    }
    m_display = ":" + number;
    const char* previous = std::getenv("DISPLAY");
    m_had_display = previous != nullptr;
    // Copied before setenv, which may make the pointer from getenv invalid.
    m_previous_display = previous ? previous : "";
    setenv("DISPLAY", m_display.c_str(), 1);
    return true;
}

void XvfbServer::stop() {
    m_server.stop();
    if (m_display.empty()) return;
    if (m_had_display)
        setenv("DISPLAY", m_previous_display.c_str(), 1);
    else
        unsetenv("DISPLAY");
    // An empty name marks DISPLAY as restored, so a second stop, such as the destructor's, does
    // not touch it again.
    m_display.clear();
}

int runXdotool(const std::string& arguments, std::string* output) {
    // A time limit, so a window that never comes cannot hang the test.
    FILE* pipe = popen(("timeout 20 xdotool " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pclose(pipe);
    if (output) *output = text;
    // When the time limit strikes, timeout itself exits with 124; -1 means there was no normal
    // exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int focusWindow(const std::string& title) {
    return runXdotool("search --sync --name '^" + title + "$' windowfocus --sync");
}

bool coverAndUncoverScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed as asked, never given the focus
    attributes.background_pixel = WhitePixel(display, screen);
    const Window cover = XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                       static_cast<unsigned int>(DisplayWidth(display, screen)),
                                       static_cast<unsigned int>(DisplayHeight(display, screen)), 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    // Sends the buffered requests and waits until the server has handled them, so the cover is up
    // before it is destroyed. The second sync does the same for its removal.
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
