// The web build's platform: the page's canvas and keyboard as the window, and Web Audio.
#include "WebAudio.h"
#include "WebBackend.h"
#include "df/Platform.h"

namespace df {

namespace {

std::unique_ptr<Backend> makePageBackend() { return std::make_unique<priv::WebBackend>(); }

}  // namespace

const Platform& linkedPlatform() {
    static const Platform web{
        {
            // display = window: the page's canvas (the default), with Web Audio.
            {"window", &makePageBackend, &priv::makeWebAudio},
        },
        &priv::makeWebAudio,
        nullptr,
        nullptr,
    };
    return web;
}

}  // namespace df
