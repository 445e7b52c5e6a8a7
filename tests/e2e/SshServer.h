#pragma once

#include <string>
#include <utility>

#include "support/ChildProcess.h"

/// An SSH server of the test's own on 127.0.0.1, as a player reaches the game over SSH: the
/// machine's sshd (openssh-server) on a free port, with a host key, a client key and its
/// authorization made in `directory`, so it neither reads nor changes the machine's own. It is
/// stopped when this object goes.
class SshServer {
public:
    /// Whether sshd and the ssh client are installed.
    static bool installed();

    explicit SshServer(std::string directory) : m_directory(std::move(directory)) {}
    SshServer(const SshServer&) = delete;
    SshServer& operator=(const SshServer&) = delete;

    /// Makes the keys, starts sshd and waits until it takes connections. Returns false, with the
    /// reason in `why`, when it cannot.
    bool start(std::string& why);

    /// The ssh command (its words quoted for a shell) that logs in to this server as the test's
    /// user with a terminal of its own and runs whatever command follows it.
    std::string clientCommand() const;

private:
    bool startOnFreePort(std::string& why);
    std::string path(const std::string& name) const;

    std::string m_directory;
    int m_port = 0;
    ChildProcess m_sshd;
};
