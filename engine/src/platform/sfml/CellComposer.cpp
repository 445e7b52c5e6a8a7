#include "platform/sfml/CellComposer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sfml/SfmlColor.h"

namespace df::priv {

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xff000000u;
// Beyond this a float no longer holds every whole number: such a place is left to the GL.
constexpr float LARGEST_WHOLE = 1 << 24;

// The GL fills the pixels whose centres lie inside a quad. An edge this close to a pixel's centre
// may fall either side of it once the rasteriser has snapped it to its own grid (and then its
// rule for a centre on an edge decides): such a quad is left to the GL.
constexpr double EDGE_DOUBT = 1.0 / 128;

// The whole number at or below `value`, which lies within LARGEST_WHOLE: a conversion, where the
// library's floor is a call.
int wholeBelow(float value) {
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) > value ? whole - 1 : whole;
}

// Whether `value` is a whole number a pixel place can be taken from.
bool isWhole(float value) { return std::fabs(value) < LARGEST_WHOLE && static_cast<float>(wholeBelow(value)) == value; }

// The first pixel whose centre lies past the edge at `value`; false when that is in doubt.
bool pixelEdge(float value, int& edge) {
    if (!(std::fabs(value) < LARGEST_WHOLE)) return false;
    const int below = wholeBelow(value);
    const double fraction = static_cast<double>(value) - below;
    if (std::fabs(fraction - 0.5) < EDGE_DOUBT) return false;
    edge = fraction > 0.5 ? below + 1 : below;
    return true;
}

// The band's colour as a mask of the texel word's channels; alpha is always whole.
std::uint32_t maskOf(int band) {
    const sf::Color tint = toSfmlColor(static_cast<Color>(band));
    return OPAQUE_BLACK | static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b;
}

// The words of a strip of rows laid at a time (128 KB): it stays in the processor's own cache
// between its clearing and its glyphs.
constexpr int STRIP_WORDS = 1 << 15;

// Four words at once, in whatever vector registers the machine has (or in plain ones).
using Words = std::uint32_t __attribute__((vector_size(16)));
constexpr int WORDS_AT_ONCE = 4;

// to[x] = from[x] & mask for `count` words: a glyph's row of texels in its colour. Glyph rows are
// a dozen texels or so, too short for the compiler's own vectorising to pay for its checks.
void maskRow(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t mask) {
    const Words masks = {mask, mask, mask, mask};
    int x = 0;
    for (; x + WORDS_AT_ONCE <= count; x += WORDS_AT_ONCE) {
        Words texels;
        std::memcpy(&texels, from + x, sizeof texels);
        texels &= masks;
        std::memcpy(to + x, &texels, sizeof texels);
    }
    for (; x < count; ++x) to[x] = from[x] & mask;
}

void fill(WordPicture& picture, const PixelRect& rect, std::uint32_t word) {
    const Words words = {word, word, word, word};
    const int count = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride + rect.left;
        int x = 0;
        for (; x + WORDS_AT_ONCE <= count; x += WORDS_AT_ONCE) std::memcpy(row + x, &words, sizeof words);
        for (; x < count; ++x) row[x] = word;
    }
}

}  // namespace

CellComposer::CellComposer(const std::vector<std::uint32_t>& white, int width, int band_height, sf::FloatRect square)
    : m_white(white), m_width(width), m_band_height(band_height), m_square(square) {
    for (int band = BLACK; band <= WHITE; ++band) m_masks[static_cast<size_t>(band)] = maskOf(band);
}

bool CellComposer::compose(const std::vector<sf::Vertex>& vertices, const PixelRect& clip, WordPicture& picture) const {
    const PixelRect inside{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, picture.width),
                           std::min(clip.bottom, picture.height)};
    if (inside.isEmpty()) return true;
    const int strip_rows = std::max(1, STRIP_WORDS / (inside.right - inside.left));
    const int strips = (inside.bottom - inside.top + strip_rows - 1) / strip_rows;
    const size_t quads = vertices.size() / 4;
    if (strips == 1 || quads == 0) {
        fill(picture, inside, OPAQUE_BLACK);
        for (size_t quad = 0; quad < quads; ++quad)
            if (!layQuad(&vertices[quad * 4], inside, picture)) return false;
        return true;
    }
    // A strip at a time, cleared and then laid while its pixels are still in the processor's
    // cache: each quad is listed, in the batch's order, under every strip it may reach.
    const auto stripsOf = [&](size_t quad, int& first, int& last) {
        const double top = vertices[quad * 4].position.y;
        const double bottom = vertices[quad * 4 + 2].position.y;
        const double highest = strips - 1;
        // A place that is not a number goes in the first strip, where it cannot be laid.
        first = std::isnan(top)
                    ? 0
                    : static_cast<int>(std::clamp(std::floor((top - inside.top) / strip_rows), 0.0, highest));
        last = std::isnan(bottom)
                   ? 0
                   : static_cast<int>(std::clamp(std::floor((bottom - inside.top) / strip_rows), 0.0, highest));
        last = std::max(first, last);
    };
    std::vector<std::uint32_t> strip_start(static_cast<size_t>(strips) + 1, 0);
    for (size_t quad = 0; quad < quads; ++quad) {
        int first = 0, last = 0;
        stripsOf(quad, first, last);
        for (int strip = first; strip <= last; ++strip) ++strip_start[static_cast<size_t>(strip) + 1];
    }
    for (size_t strip = 0; strip + 1 < strip_start.size(); ++strip) strip_start[strip + 1] += strip_start[strip];
    std::vector<std::uint32_t> listed(strip_start.back());
    std::vector<std::uint32_t> next(strip_start.begin(), strip_start.end() - 1);
    for (size_t quad = 0; quad < quads; ++quad) {
        int first = 0, last = 0;
        stripsOf(quad, first, last);
        for (int strip = first; strip <= last; ++strip)
            listed[next[static_cast<size_t>(strip)]++] = static_cast<std::uint32_t>(quad);
    }
    for (int strip = 0; strip < strips; ++strip) {
        const int top = inside.top + strip * strip_rows;
        const PixelRect rows{inside.left, top, inside.right, std::min(inside.bottom, top + strip_rows)};
        fill(picture, rows, OPAQUE_BLACK);
        const auto index = static_cast<size_t>(strip);
        for (std::uint32_t entry = strip_start[index]; entry < strip_start[index + 1]; ++entry)
            if (!layQuad(&vertices[static_cast<size_t>(listed[entry]) * 4], rows, picture)) return false;
    }
    return true;
}

bool CellComposer::layQuad(const sf::Vertex* corner, const PixelRect& clip, WordPicture& picture) const {
    // The batch lays each quad from its top left corner round to its bottom left, upright.
    const sf::Vector2f top_left = corner[0].position;
    const sf::Vector2f bottom_right = corner[2].position;
    // A quad a pixel or more clear of the clip puts nothing in it (not a number is never clear).
    if (bottom_right.x < static_cast<float>(clip.left) || top_left.x > static_cast<float>(clip.right) ||
        bottom_right.y < static_cast<float>(clip.top) || top_left.y > static_cast<float>(clip.bottom))
        return true;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!pixelEdge(top_left.x, left) || !pixelEdge(top_left.y, top) || !pixelEdge(bottom_right.x, right) ||
        !pixelEdge(bottom_right.y, bottom))
        return false;
    const sf::Vector2f texel = corner[0].texCoords;
    const sf::Vector2f texel_end = corner[2].texCoords;
    if (!isWhole(texel.x) || !isWhole(texel.y) || !isWhole(texel_end.x) || !isWhole(texel_end.y)) return false;
    if (right <= left || bottom <= top) return true;  // the GL fills no pixel of it either
    const int texel_left = static_cast<int>(texel.x);
    const int texel_top = static_cast<int>(texel.y);
    const int texel_width = static_cast<int>(texel_end.x) - texel_left;
    const int texel_height = static_cast<int>(texel_end.y) - texel_top;
    if (texel_top < 0 || texel_left < 0 || m_band_height <= 0) return false;
    // Eight bands at most: counted down, where a division would cost more than the rest.
    int band = 0;
    int band_top = texel_top;
    for (; band_top >= m_band_height && band <= WHITE; ++band) band_top -= m_band_height;
    if (band > WHITE) return false;
    const PixelRect laid{std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
                         std::min(bottom, clip.bottom)};
    const std::uint32_t mask = m_masks[static_cast<size_t>(band)];
    // A texel to a pixel, the GL samples each texel at its centre: the glyph's texels as they are.
    const bool on_pixels =
        isWhole(top_left.x) && isWhole(top_left.y) && isWhole(bottom_right.x) && isWhole(bottom_right.y);
    const bool one_to_one = on_pixels && texel_width == right - left && texel_height == bottom - top;
    if (one_to_one) {
        if (texel_left + texel_width > m_width || band_top + texel_height > m_band_height) return false;
        if (laid.isEmpty()) return true;
        for (int y = laid.top; y < laid.bottom; ++y) {
            const std::uint32_t* from = m_white.data() + static_cast<std::ptrdiff_t>(band_top + y - top) * m_width +
                                        texel_left + (laid.left - left);
            std::uint32_t* to = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride + laid.left;
            maskRow(from, to, laid.right - laid.left, mask);
        }
        return true;
    }
    // Stretched, only the square's texels are one colour wherever the GL samples them.
    const bool square =
        static_cast<float>(texel_left) == m_square.left && static_cast<float>(band_top) == m_square.top &&
        static_cast<float>(texel_width) == m_square.width && static_cast<float>(texel_height) == m_square.height;
    if (!square) return false;
    if (!laid.isEmpty()) fill(picture, laid, mask);
    return true;
}

}  // namespace df::priv
