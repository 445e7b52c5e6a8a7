#pragma once

#include <algorithm>

/// The rules a run plays by and the names the game's objects and resources go by, each written
/// once: the game, its tests and its tools read them from here.

// ---- A run ----

/// What a new player starts with; the HUD counters start from the same values.
inline constexpr int STARTING_LIVES = 3;
inline constexpr int STARTING_COINS = 0;
/// The time every run starts with, whatever its first level's bonus drew.
inline constexpr int FIRST_LEVEL_TIME = 15;

// ---- The clock ----

/// Frames per time unit: the time and the count of time survived change only on these frames.
inline constexpr int TICK_PERIOD = 30;
/// With the time used up, a life goes on the frames that are multiples of this (every third tick).
inline constexpr int LIFE_LOSS_PERIOD = 90;
/// Spent on each tick while some time is left.
inline constexpr int TIME_PER_TICK = 1;
static_assert(LIFE_LOSS_PERIOD % TICK_PERIOD == 0, "a life is lost only on a tick");

// ---- Coin bonuses: a total landing exactly on a multiple pays; passing over one pays nothing ----

inline constexpr int TIME_BONUS_EVERY = 50;
inline constexpr int TIME_BONUS = 10;
/// A multiple of this is also one of TIME_BONUS_EVERY: it pays the time bonus, then this life.
inline constexpr int LIFE_BONUS_EVERY = 100;
inline constexpr int LIFE_BONUS = 1;
static_assert(LIFE_BONUS_EVERY % TIME_BONUS_EVERY == 0, "the life comes with a time bonus");

// ---- Level generation ----

/// The number of hand-made plans a level is built after, chosen by rand() % LAYOUT_COUNT.
inline constexpr int LAYOUT_COUNT = 4;
/// Each level raises the difficulty by rand() % DIFFICULTY_RAISES, so by 0, 1 or 2.
inline constexpr int DIFFICULTY_RAISES = 3;
/// The most time a level adds; rand() % (difficulty + 1) is taken off it.
inline constexpr int LEVEL_TIME_BONUS = 15;
/// The item bound starts at ITEM_BOUND_START and drops by one for every DIFFICULTY_PER_BOUND_STEP
/// difficulty, never below ITEM_BOUND_LEAST.
inline constexpr int ITEM_BOUND_START = 5;
inline constexpr int DIFFICULTY_PER_BOUND_STEP = 2;
inline constexpr int ITEM_BOUND_LEAST = 1;
/// Caps the item counts of a level: fewer items as the difficulty grows.
constexpr int itemBound(int difficulty) {
    return std::max(ITEM_BOUND_LEAST, ITEM_BOUND_START - difficulty / DIFFICULTY_PER_BOUND_STEP);
}
/// A room of drawn width is DRAWN_WIDTH_LEAST + rand() % DRAWN_WIDTH_CHOICES wide: 4, 5 or 6.
inline constexpr int DRAWN_WIDTH_LEAST = 4;
inline constexpr int DRAWN_WIDTH_CHOICES = 3;

// ---- Type strings, by which objects find each other ----

inline constexpr char PLAYER_TYPE[] = "Player";
/// A room the player may spawn in.
inline constexpr char ROOM_TYPE[] = "Room";
/// The room that received the level's exit.
inline constexpr char EXIT_ROOM_TYPE[] = "Exit Room";
inline constexpr char TUNNEL_TYPE[] = "Tunnel";
inline constexpr char COIN_TYPE[] = "Coin";
inline constexpr char FOOD_TYPE[] = "Food";
inline constexpr char EXIT_TYPE[] = "Exit";
/// An item's type only while its kind's constructor runs.
inline constexpr char UNDEFINED_ITEM_TYPE[] = "Item - Undefined";
/// The engine's type for every view object: the title screen and the HUD counters.
inline constexpr char VIEW_OBJECT_TYPE[] = "ViewObject";

// ---- View-event tags, each the label of the HUD counter it addresses ----

inline constexpr char TIME_TAG[] = "Time";
inline constexpr char LIVES_TAG[] = "Lives";
inline constexpr char COINS_TAG[] = "Coins";

// ---- Resources: the labels they are fetched by and the files they are loaded from ----

/// Where the assets lie, relative to the working directory.
inline constexpr char ASSETS_DIR[] = "../assets/";
inline constexpr char TITLE_SPRITE_LABEL[] = "gamestart";
inline constexpr char TITLE_SPRITE_FILE[] = "gamestart-spr.txt";
inline constexpr char ROOM_MUSIC_LABEL[] = "Room";
inline constexpr char TUNNEL_MUSIC_LABEL[] = "Tunnel";
inline constexpr char PAIN_SOUND_LABEL[] = "Pain";
inline constexpr char COIN_SOUND_LABEL[] = "Coin";
inline constexpr char DEATH_SOUND_LABEL[] = "Death";
inline constexpr char STAIRCASE_SOUND_LABEL[] = "Staircase";
inline constexpr char EAT_SOUND_LABEL[] = "Eat";

/// The music and sound files, in ASSETS_DIR.
inline constexpr char TUNNEL_MUSIC_FILE[] = "TunnelMusic.wav";
inline constexpr char ROOM_MUSIC_FILE[] = "RoomMusic.wav";
inline constexpr char PAIN_SOUND_FILE[] = "PainSound.wav";
inline constexpr char COIN_SOUND_FILE[] = "CoinSound.wav";
inline constexpr char DEATH_SOUND_FILE[] = "DeathSound.wav";
inline constexpr char STAIRCASE_SOUND_FILE[] = "Staircase.wav";
inline constexpr char EAT_SOUND_FILE[] = "EatSound.wav";

/// One music or sound the game loads at start-up; `file` lies in ASSETS_DIR.
struct AudioAsset {
    bool is_music;
    const char* label;
    const char* file;
};

/// Every music and sound, in loading order.
inline constexpr AudioAsset AUDIO_ASSETS[] = {
    {true, TUNNEL_MUSIC_LABEL, TUNNEL_MUSIC_FILE}, {true, ROOM_MUSIC_LABEL, ROOM_MUSIC_FILE},
    {false, PAIN_SOUND_LABEL, PAIN_SOUND_FILE},    {false, COIN_SOUND_LABEL, COIN_SOUND_FILE},
    {false, DEATH_SOUND_LABEL, DEATH_SOUND_FILE},  {false, STAIRCASE_SOUND_LABEL, STAIRCASE_SOUND_FILE},
    {false, EAT_SOUND_LABEL, EAT_SOUND_FILE},
};

/// A music stream's volume, in percent, while it is the one heard and while it is not.
inline constexpr float HEARD_VOLUME = 100.0f;
inline constexpr float SILENT_VOLUME = 0.0f;
