/*
 * Pairs each asset file name with the function that renders its samples, in one table built on the
 * first call and returned by reference ever after.
 */
#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"
#include "core/Rules.h"

namespace synth {

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {ROOM_MUSIC_FILE, renderRoomMusic},   {TUNNEL_MUSIC_FILE, renderTunnelMusic},
        {PAIN_SOUND_FILE, renderPainSound},   {COIN_SOUND_FILE, renderCoinSound},
        {DEATH_SOUND_FILE, renderDeathSound}, {STAIRCASE_SOUND_FILE, renderStaircaseSound},
        {EAT_SOUND_FILE, renderEatSound},
    };
    return entries;
}

}  // namespace synth
