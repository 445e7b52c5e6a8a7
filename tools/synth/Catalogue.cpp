#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"

namespace synth {

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"RoomMusic.wav", renderRoomMusic},   {"TunnelMusic.wav", renderTunnelMusic},
        {"PainSound.wav", renderPainSound},   {"CoinSound.wav", renderCoinSound},
        {"DeathSound.wav", renderDeathSound}, {"Staircase.wav", renderStaircaseSound},
        {"EatSound.wav", renderEatSound},
    };
    return entries;
}

}  // namespace synth
