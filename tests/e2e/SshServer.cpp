/*
 * Runs a private sshd on the loopback address and builds the ssh command that logs in to it.
 * Starting goes in a fixed order: fresh keys, the client's public key copied as the authorized
 * one, then up to five tries that each pick a port, write a configuration and launch sshd. A try
 * succeeds once a plain TCP connection to the port is accepted. The port of the latest try stays
 * in m_port, which the client command reads, so that command is of use only after a successful
 * start.
 */
#include "SshServer.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/TextFile.h"

namespace fs = std::filesystem;

namespace {

const char* const SSHD = "/usr/sbin/sshd";

// A port no one listens on just now: the system picks it for a socket that is closed at once.
int freePort() {
    const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_fd < 0) return 0;
    // The zeroed port asks the system to choose one at bind; getsockname then reads the choice
    // back. If either call fails, port stays 0, which the caller takes as failure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(socket_fd);
    return port;
}

bool acceptsConnections(int port) {
    const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(socket_fd);
    return connected;
}

bool runToTheEnd(const std::vector<std::string>& arguments, const std::string& log) {
    ChildLaunch launch;
    launch.arguments = arguments;
    launch.output_file = log;
    launch.error_file = log + ".errors";
    ChildProcess program;
    std::string why;
    // The order matters: the exit status is read only once the program has started and ended
    // within 60 seconds.
    return program.start(launch, why) && program.waitForExit(std::chrono::seconds(60)) && program.exitStatus() == 0;
}

std::string userName() {
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "root";
}

}  // namespace

bool SshServer::installed() { return access(SSHD, X_OK) == 0 && access("/usr/bin/ssh", X_OK) == 0; }

std::string SshServer::path(const std::string& name) const { return (fs::path(m_directory) / name).string(); }

bool SshServer::start(std::string& why) {
    fs::create_directories(m_directory);
    for (const char* key : {"host_key", "client_key"}) {
        // ssh-keygen asks before it overwrites a key file, so one left from an earlier start goes
        // first.
        fs::remove(path(key));
        if (!runToTheEnd({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", path(key)}, path("keygen.txt"))) {
            why = "ssh-keygen could not make " + path(key);
            return false;
        }
    }
    fs::copy_file(path("client_key.pub"), path("authorized_keys"), fs::copy_options::overwrite_existing);
    // sshd run by root separates its privileges into this folder, which its service makes at boot.
    if (getuid() == 0) {
        std::error_code ignored;
        fs::create_directories("/run/sshd", ignored);
    }
    // A port picked free may be taken again before sshd binds it: then another is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Any failure leads to another try, not only a taken port, and `why` keeps the last
        // reason. If sshd runs but takes no connection, five tries of 30 seconds add up to about
        // 150 seconds.
        if (startOnFreePort(why)) return true;
    }
    return false;
}

bool SshServer::startOnFreePort(std::string& why) {
    m_port = freePort();
    if (m_port == 0) {
        why = "no free port on 127.0.0.1";
        return false;
    }
    // The stream is a temporary, closed at the end of this statement, so the configuration is
    // fully written before sshd reads it.
    std::ofstream(path("sshd_config")) << "Port " << m_port << "\n"
                                       << "ListenAddress 127.0.0.1\n"
                                       << "HostKey " << path("host_key") << "\n"
                                       << "AuthorizedKeysFile " << path("authorized_keys") << "\n"
                                       << "PidFile " << path("sshd.pid") << "\n"
                                       << "StrictModes no\n"
                                          "UsePAM no\n"
                                          "PasswordAuthentication no\n"
                                          "KbdInteractiveAuthentication no\n"
                                          "PermitRootLogin prohibit-password\n"
                                          "PrintMotd no\n"
                                          "PrintLastLog no\n";
    ChildLaunch launch;
    // -D: in the foreground, so it ends with this object; -e: its log to standard error.
    launch.arguments = {SSHD, "-D", "-e", "-f", path("sshd_config")};
    launch.error_file = path("sshd.log");
    if (!m_sshd.start(launch, why)) return false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
        // Checked before connecting, so an sshd that ended is reported with its log at once
        // instead of after the 30 seconds.
        if (!m_sshd.running()) {
            why = "sshd ended (" + m_sshd.describeEnd() + "): " + readFileText(path("sshd.log"));
            return false;
        }
        if (acceptsConnections(m_port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "sshd took no connection on port " + std::to_string(m_port) + ": " + readFileText(path("sshd.log"));
    // Frees m_sshd for the next try, which launches with the same object.
    m_sshd.stop();
    return false;
}

std::string SshServer::clientCommand() const {
    // BatchMode makes ssh fail rather than prompt; the newly made host key is accepted unasked and
    // noted in this directory's known_hosts, not the user's.
    return "ssh -tt -p " + std::to_string(m_port) + " -i '" + path("client_key") +
           "' -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile='" + path("known_hosts") +
           "' -o LogLevel=ERROR " + userName() + "@127.0.0.1";
}
