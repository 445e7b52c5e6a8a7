#pragma once

// The page's side of the web platform (delvix-library.js): what the engine asks of the canvas,
// the keyboard and Web Audio. Each call returns at once, but for opening the screen, which waits
// (the loop yielding to the browser) until the page has loaded the font, and the frame's yield.

#include <cstdint>

extern "C" {

/// Sizes the canvas for `columns` x `rows` cells of a `width` x `height` design and loads the font
/// file at `font_path`; 1 when the font is in use, 0 when it could not be loaded.
int delvix_screen_open(int columns, int rows, int width, int height, const char* font_path);
void delvix_screen_close();
/// Draws `count` cells (WebBackend::PageCell) over the background colour; `changed` is 0 for a
/// frame equal to the one shown, which the page only counts.
void delvix_screen_present(const void* cells, int count, int background, int changed);
/// Offers the canvas as `<base>.png` and `text` as `<base>.txt` for download.
void delvix_screen_download(const char* base, const char* text);

/// Called once a frame with whether the frame has slept: one that has not hands the browser its
/// thread for a moment, so the page stays responsive at any frame time; while the page is hidden
/// the call returns only when it is shown again (the game pauses, frame count and all).
void delvix_page_yield(int slept);

/// What the page saw happen (input.js numbers them the same).
enum PageEventKind { PAGE_KEY_PRESSED = 0, PAGE_KEY_RELEASED = 1, PAGE_FOCUS_LOST = 2, PAGE_FOCUS_GAINED = 3 };

/// The next key or focus event the page saw: its PageEventKind, with the key's code (a keyboard
/// event's `code`) in `code`; -1 when there is none.
int delvix_input_next(char* code, int code_size);

/// The buffer of a sound or music file the page decodes itself (a compressed form, or a track still
/// on its way, which fills in when it arrives): its handle; -1 with the reason in `reason` when the
/// page could not decode it; 0 when the page does not hold the file, which the engine then reads.
int delvix_audio_held(const char* path, int music, char* reason, int reason_size);
/// A buffer of `count` 16-bit samples, `channels` interleaved, at `rate` per second, read from the
/// file `name`; its handle.
int delvix_audio_buffer(const char* name, const std::int16_t* samples, int count, int channels, int rate);
/// A music's player of a buffer: one voice whose volume may change while it plays. Its handle.
int delvix_audio_player(int buffer);
void delvix_audio_play(int player, int loop);
void delvix_audio_stop(int player);
void delvix_audio_pause(int player);
/// Volume 0 to 100, as SFML counts it.
void delvix_audio_volume(int player, float volume);
/// Plays a sound's buffer in a voice of its own: up to `voices` overlap, and one more stops the
/// oldest.
void delvix_audio_voice(int buffer, int voices, int loop);
/// Stops every voice of the buffer.
void delvix_audio_silence(int buffer);
}
