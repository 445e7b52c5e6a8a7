#include "platform/sfml/SocketWaiting.h"

#include <poll.h>

namespace df::priv {

bool socketHasData(int fd) {
    pollfd watched{fd, POLLIN, 0};
    // An error or a hang-up counts: reading then tells Xlib the server is gone.
    return poll(&watched, 1, 0) != 0;
}

}  // namespace df::priv
