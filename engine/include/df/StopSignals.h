#pragma once

namespace df {

/// Ctrl+C (SIGINT), SIGTERM, Ctrl+\\ (SIGQUIT) and SIGHUP stop the game as Q does, not where it
/// stands:
///  1. the first such signal is only noted; the game manager sees it at the end of the frame (or
///     of the sleep after one), sets the game-over flag and lets the loop end;
///  2. the normal shut-down follows: every manager stops, the display's backend is closed (a
///     platform puts back there whatever it changed, the terminal's mode say), the recording gets
///     its end line and the log its last line;
///  3. the last step of GameManager::shutDown is endIfCaught(): the process then ends by the same
///     signal with its default action, so a shell or a supervisor sees what stopped it (and
///     SIGQUIT still leaves a core dump where the player allows one).
/// A second deliberate stop (SIGINT, SIGTERM or SIGQUIT after one of them) ends the process at
/// once: the emergency restore hooks run inside the signal handler, then the signal's default
/// action ends the process. Nothing is shut down on that path, so a hook is the only chance a
/// platform has to put things back. A hang-up is no deliberate stop: a closed terminal sends
/// SIGHUP twice (through the shell and from the kernel), and however many come they are one
/// event. A SIGHUP ignored when the game starts (nohup) stays ignored.
/// SIGPIPE is ignored while installed: a write to a pipe whose reader has gone fails instead of
/// ending the game.
class StopSignals {
public:
    /// An async-signal-safe function of no arguments: it may only make plain system calls (write,
    /// tcsetattr, ...), never allocate, lock or log.
    using EmergencyRestore = void (*)();
    /// How many emergency restore hooks may be registered at once.
    static constexpr int MAX_RESTORE_HOOKS = 4;

    /// Catches the stop signals from now on (not SIGHUP when it is ignored), ignores SIGPIPE, and
    /// forgets any signal caught before. GameManager::startUp calls it.
    static void install();
    /// Gives the stop signals their default action back (an ignored SIGHUP stays ignored) and
    /// SIGPIPE what it had before install(). A signal already caught stays noted.
    static void uninstall();

    /// The stop signal caught since install(), or 0.
    static int caught();
    /// "SIGINT", "SIGTERM", "SIGQUIT", "SIGHUP", or "signal N" for any other number.
    static const char* name(int signal_number);

    /// When a stop signal was caught: flushes every standard output stream, gives the signal its
    /// default action and raises it, so the process ends as that signal would have ended it; does
    /// not return then. Returns at once when none was caught.
    static void endIfCaught();

    /// Registers a hook run when a second stop signal ends the process at once (it does not run
    /// on the normal path, where the backend's close does that work). Returns false when all
    /// MAX_RESTORE_HOOKS slots are taken. Registering a hook twice runs it twice.
    static bool addEmergencyRestore(EmergencyRestore restore);
    /// Runs every registered hook now: for a second stop signal, and for any other way out that
    /// skips the shut-down (GameManager::endAtOnce). Safe in a signal handler.
    static void runEmergencyRestores();
    /// Unregisters one registration of `restore`; nothing happens when it is not registered.
    static void removeEmergencyRestore(EmergencyRestore restore);
};

}  // namespace df
