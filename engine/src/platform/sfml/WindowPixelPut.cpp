#include "platform/sfml/WindowPixelPut.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace df::priv {

namespace {

constexpr int DEPTH = 24;
constexpr int BITS_PER_PIXEL = 32;

// Whether the server keeps pixels of `depth` in 32-bit words.
bool keepsWords(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    if (formats == nullptr) return false;
    bool words = false;
    for (int index = 0; index < count; ++index)
        if (formats[index].depth == depth) words = formats[index].bits_per_pixel == BITS_PER_PIXEL;
    XFree(formats);
    return words;
}

}  // namespace

bool WindowPixelPut::findForCurrentContext(unsigned long window) {
    forget();
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr || window == 0) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr) return false;
    const Visual* visual = attributes.visual;
    // A word 0x00RRGGBB kept low byte first is the blue, green, red and spare byte the GL reads.
    const bool bgra = attributes.depth == DEPTH && visual->c_class == TrueColor && visual->red_mask == 0xff0000 &&
                      visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff &&
                      ImageByteOrder(display) == LSBFirst && keepsWords(display, DEPTH);
    if (!bgra) return false;
    GC gc = XCreateGC(display, window, 0, nullptr);
    if (gc == nullptr) return false;
    m_display = display;
    m_visual = attributes.visual;
    m_gc = gc;
    m_window = window;
    return true;
}

void WindowPixelPut::put(const PixelRect& rect, const std::uint32_t* pixels) const {
    if (m_gc == nullptr || rect.isEmpty()) return;
    auto* display = static_cast<Display*>(m_display);
    const auto width = static_cast<unsigned int>(rect.right - rect.left);
    const auto height = static_cast<unsigned int>(rect.bottom - rect.top);
    // Xlib only reads the pixels of an image it is given to put.
    char* data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
    XImage* image = XCreateImage(display, static_cast<Visual*>(m_visual), DEPTH, ZPixmap, 0, data, width, height,
                                 BITS_PER_PIXEL, static_cast<int>(width * 4));
    if (image == nullptr) return;
    XPutImage(display, m_window, static_cast<GC>(m_gc), image, 0, 0, rect.left, rect.top, width, height);
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
}

void WindowPixelPut::flush() const {
    if (m_display != nullptr) XFlush(static_cast<Display*>(m_display));
}

void WindowPixelPut::forget() {
    if (m_gc != nullptr) XFreeGC(static_cast<Display*>(m_display), static_cast<GC>(m_gc));
    m_gc = nullptr;
    m_display = nullptr;
    m_visual = nullptr;
    m_window = 0;
}

}  // namespace df::priv
