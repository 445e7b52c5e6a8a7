#include "platform/sfml/WindowPixelPut.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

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

// Set by the handler below while a shared picture is attached: an X server on another machine
// refuses the memory with an error, which Xlib would otherwise report by ending the program.
bool g_attach_refused = false;

int noteRefusal(Display* /*display*/, XErrorEvent* /*error*/) {
    g_attach_refused = true;
    return 0;
}

}  // namespace

struct WindowPixelPut::SharedSegment {
    XShmSegmentInfo info{};
};

WindowPixelPut::WindowPixelPut() = default;

// The window lets go first (forget), while the display is still open.
WindowPixelPut::~WindowPixelPut() = default;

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
    unsharePicture();
    if (m_gc != nullptr) XFreeGC(static_cast<Display*>(m_display), static_cast<GC>(m_gc));
    m_gc = nullptr;
    m_display = nullptr;
    m_visual = nullptr;
    m_window = 0;
}

bool WindowPixelPut::sharePicture(int width, int height) {
    unsharePicture();
    auto* display = static_cast<Display*>(m_display);
    if (m_gc == nullptr || width <= 0 || height <= 0 || !XShmQueryExtension(display)) return false;
    auto segment = std::make_unique<SharedSegment>();
    XImage* image = XShmCreateImage(display, static_cast<Visual*>(m_visual), DEPTH, ZPixmap, nullptr, &segment->info,
                                    static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    if (image == nullptr) return false;
    if (image->bits_per_pixel != BITS_PER_PIXEL || image->bytes_per_line % 4 != 0) {
        XDestroyImage(image);
        return false;
    }
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
    segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    void* memory = shmat(segment->info.shmid, nullptr, 0);
    // Marked for removal at once: the memory goes when the game and the X server both let go,
    // even if the game is killed.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        XDestroyImage(image);
        return false;
    }
    segment->info.shmaddr = static_cast<char*>(memory);
    segment->info.readOnly = True;
    image->data = segment->info.shmaddr;
    XSync(display, False);
    g_attach_refused = false;
    XErrorHandler previous = XSetErrorHandler(noteRefusal);
    const bool attached = XShmAttach(display, &segment->info) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!attached || g_attach_refused) {
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(memory);
        return false;
    }
    m_shared_image = image;
    m_segment = std::move(segment);
    return true;
}

WordPicture WindowPixelPut::sharedPicture() const {
    WordPicture picture;
    if (m_shared_image == nullptr) return picture;
    const auto* image = static_cast<const XImage*>(m_shared_image);
    picture.pixels = reinterpret_cast<std::uint32_t*>(image->data);
    picture.width = image->width;
    picture.height = image->height;
    picture.stride = image->bytes_per_line / 4;
    return picture;
}

void WindowPixelPut::putShared(const PixelRect& rect) const {
    if (m_shared_image == nullptr || rect.isEmpty()) return;
    auto* image = static_cast<XImage*>(m_shared_image);
    XShmPutImage(static_cast<Display*>(m_display), m_window, static_cast<GC>(m_gc), image, rect.left, rect.top,
                 rect.left, rect.top, static_cast<unsigned int>(rect.right - rect.left),
                 static_cast<unsigned int>(rect.bottom - rect.top), False);
}

void WindowPixelPut::finishPuts() const {
    if (m_display != nullptr) XSync(static_cast<Display*>(m_display), False);
}

void WindowPixelPut::unsharePicture() {
    if (m_shared_image == nullptr) return;
    auto* display = static_cast<Display*>(m_display);
    auto* image = static_cast<XImage*>(m_shared_image);
    XShmDetach(display, &m_segment->info);
    // The server lets go of the memory before the game does.
    XSync(display, False);
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(m_segment->info.shmaddr);
    m_shared_image = nullptr;
    m_segment.reset();
}

}  // namespace df::priv
