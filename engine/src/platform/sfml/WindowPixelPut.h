#pragma once

#include <cstdint>
#include <memory>

#include "platform/sfml/ChangedRegions.h"
#include "platform/sfml/WordPicture.h"

namespace df::priv {

/// Puts pixels of ours straight into the window on screen through the X server, past the GL: for
/// a picture the window has drawn before and kept. Only where the window's pixels are 24-bit
/// words of blue, green and red in the order the GL reads them back (BGRA), so what is put is
/// exactly what the GL would show.
///
/// It can also keep a picture as big as the window in memory it shares with the X server, which
/// then reads it in place: a whole window's pixels put without a copy through the connection.
class WindowPixelPut {
public:
    WindowPixelPut();
    ~WindowPixelPut();
    WindowPixelPut(const WindowPixelPut&) = delete;
    WindowPixelPut& operator=(const WindowPixelPut&) = delete;

    /// Takes the display of the current GL context and `window` (the native handle); false, and
    /// nothing can be put, when the window keeps its pixels in another form.
    bool findForCurrentContext(unsigned long window);
    bool isAvailable() const { return m_gc != nullptr; }
    /// Puts `pixels` (BGRA, rows from the top, as wide as `rect`) into `rect` of the window.
    /// Sent with the GL's own requests, so it lands after every picture the GL showed before.
    void put(const PixelRect& rect, const std::uint32_t* pixels) const;
    /// Sends what was put to the X server.
    void flush() const;
    /// Lets the X server's resources go; done before the window goes.
    void forget();

    /// Makes the shared picture `width` x `height` pixels, in place of any before; false, with no
    /// shared picture, when the X server cannot share memory with the game (it runs on another
    /// machine, or lacks the extension) or the memory cannot be had.
    bool sharePicture(int width, int height);
    bool hasSharedPicture() const { return m_shared_image != nullptr; }
    /// The shared picture: BGRA words, rows from the top. Change it only after finishPuts(): the
    /// X server may still be reading what was put before.
    WordPicture sharedPicture() const;
    /// Puts `rect` of the shared picture into the same place of the window.
    void putShared(const PixelRect& rect) const;
    /// Waits until the X server has done everything put.
    void finishPuts() const;
    /// Lets the shared picture go.
    void unsharePicture();

private:
    struct SharedSegment;

    // Xlib's types stay in the source: its macros clash with SFML's names.
    void* m_display = nullptr;
    void* m_visual = nullptr;
    void* m_gc = nullptr;
    unsigned long m_window = 0;
    void* m_shared_image = nullptr;
    // The X server's record of the shared memory (XShmSegmentInfo), attached while m_shared_image.
    std::unique_ptr<SharedSegment> m_segment;
};

}  // namespace df::priv
