/*
 * Looks the sound up by label on each call, keeping no pointer between calls.
 */
#include "player/playSound.h"

#include "df/ResourceManager.h"
#include "df/Sound.h"

void playSound(const std::string& label) {
    df::Sound* sound = df::ResourceManager::getInstance().getSound(label);
    if (sound != nullptr) {
        sound->play(false);
    }
}
