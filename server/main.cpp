// The board: a service that keeps the best runs of each day, each verified by replaying its
// recording with the game itself. See BoardServer.h for its addresses and the README's "Board".
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "BoardOptions.h"
#include "BoardServer.h"
#include "store/RunStore.h"

int main(int argc, char** argv) {
    BoardOptions options;
    if (const auto wrong = BoardOptions::parse(argc, argv, options)) {
        std::fprintf(stderr, "delvix-board: %s\n", wrong->c_str());
        return 2;
    }
    // SIGINT and SIGTERM end the service cleanly; they are taken by one thread, none else.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<RunStore> store;
    try {
        store = openStore(options.db);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "delvix-board: %s\n", error.what());
        return 1;
    }
    std::string why;
    if (!Verifier::canIsolateNetwork(why)) std::fprintf(stderr, "delvix-board: %s\n", why.c_str());

    BoardServer server(options, *store);
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "delvix-board: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    std::printf("delvix-board: listening on http://%s:%d/ (%d replay slots)\n", options.host.c_str(), port,
                options.replay_slots);
    std::fflush(stdout);

    std::thread stopper([&server, stop_signals] {
        int caught = 0;
        sigwait(&stop_signals, &caught);
        server.stop();
    });
    stopper.detach();
    return server.run() ? 0 : 1;
}
