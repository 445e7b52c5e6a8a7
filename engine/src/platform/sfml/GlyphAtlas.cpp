#include "platform/sfml/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "platform/sfml/GlyphFit.h"
#include "platform/sfml/SfmlColor.h"

namespace df::priv {
namespace {

constexpr char FIRST_PRINTABLE = ' ';
constexpr char LAST_PRINTABLE = '~';
constexpr int PRINTABLE_COUNT = LAST_PRINTABLE - FIRST_PRINTABLE + 1;
constexpr unsigned int ATLAS_COLUMNS = 16;
constexpr unsigned int BAND_COUNT = WHITE - BLACK + 1;
// The white square's slot is filled whole but only its inner part is sampled, so no filtering
// ever blends in a neighbour.
constexpr int WHITE_MARGIN = 1;

std::vector<GlyphMetrics> measure(const sf::Font& font, unsigned int size) {
    std::vector<GlyphMetrics> metrics;
    for (int code = FIRST_PRINTABLE; code <= LAST_PRINTABLE; ++code) {
        const sf::Glyph& glyph = font.getGlyph(static_cast<sf::Uint32>(code), size, false);
        metrics.push_back({glyph.bounds, glyph.advance});
    }
    return metrics;
}

// The widest glyph and the full line height at `size`, in pixels.
sf::Vector2f extent(const std::vector<GlyphMetrics>& metrics) {
    float width = 0.f, top = 0.f, bottom = 0.f;
    for (const GlyphMetrics& glyph : metrics) {
        if (glyph.bounds.width <= 0.f) continue;
        width = std::max(width, glyph.bounds.width);
        top = std::min(top, glyph.bounds.top);
        bottom = std::max(bottom, glyph.bounds.top + glyph.bounds.height);
    }
    return {width, bottom - top};
}

// Each texel's colour times its alpha; the font's white glyphs become grey levels equal to their
// alpha.
void premultiply(sf::Image& image) {
    for (unsigned int y = 0; y < image.getSize().y; ++y) {
        for (unsigned int x = 0; x < image.getSize().x; ++x) {
            sf::Color texel = image.getPixel(x, y);
            texel.r = static_cast<sf::Uint8>(texel.r * texel.a / 255);
            texel.g = static_cast<sf::Uint8>(texel.g * texel.a / 255);
            texel.b = static_cast<sf::Uint8>(texel.b * texel.a / 255);
            image.setPixel(x, y, texel);
        }
    }
}

}  // namespace

const sf::BlendMode GlyphAtlas::BLEND(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha, sf::BlendMode::Add);

bool GlyphAtlas::build(const sf::Font& font, sf::Vector2f cell_size) {
    const sf::Vector2i cell_pixels(std::max(1, static_cast<int>(cell_size.x)),
                                   std::max(1, static_cast<int>(cell_size.y)));

    // Glyph sizes grow almost in proportion to the font size: guess from a reference size, then
    // step down until every glyph fits.
    constexpr unsigned int REFERENCE_SIZE = 32;
    const sf::Vector2f reference = extent(measure(font, REFERENCE_SIZE));
    if (reference.x <= 0.f || reference.y <= 0.f) return false;
    float ratio = std::min(cell_pixels.x / reference.x, cell_pixels.y / reference.y);
    // A cell too big for the largest size is drawn from glyphs of that size, scaled up: a glyph of
    // thousands of pixels would take gigabytes, or more than the largest texture.
    float scale = 1.f;
    if (REFERENCE_SIZE * ratio > MAX_CHARACTER_SIZE) {
        scale = REFERENCE_SIZE * ratio / MAX_CHARACTER_SIZE;
        ratio /= scale;
    }
    unsigned int size = std::min(static_cast<unsigned int>(REFERENCE_SIZE * ratio) + 1, MAX_CHARACTER_SIZE);
    const sf::Vector2i raster_cell(std::max(1, static_cast<int>(cell_pixels.x / scale)),
                                   std::max(1, static_cast<int>(cell_pixels.y / scale)));

    std::vector<GlyphMetrics> metrics;
    for (; size > 0; --size) {
        metrics = measure(font, size);
        if (GlyphFit(metrics, raster_cell).fits()) break;
    }
    if (size == 0) return false;
    const GlyphFit fit(metrics, raster_cell);

    // One slot per printable character plus the white square's, each big enough for any glyph.
    const sf::Vector2f largest = extent(metrics);
    const sf::Vector2u slot(static_cast<unsigned int>(std::ceil(largest.x)) + 2 * WHITE_MARGIN + 2,
                            static_cast<unsigned int>(std::ceil(largest.y)) + 2 * WHITE_MARGIN + 2);
    const unsigned int slot_count = PRINTABLE_COUNT + 1;
    const unsigned int atlas_rows = (slot_count + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    sf::Image atlas;
    atlas.create(slot.x * ATLAS_COLUMNS, slot.y * atlas_rows, sf::Color::Transparent);

    for (unsigned int y = 0; y < slot.y; ++y)
        for (unsigned int x = 0; x < slot.x; ++x) atlas.setPixel(x, y, sf::Color::White);
    GlyphSet glyphs;
    glyphs.white_square =
        sf::FloatRect(WHITE_MARGIN, WHITE_MARGIN, slot.x - 2.f * WHITE_MARGIN, slot.y - 2.f * WHITE_MARGIN);

    // The font's texture holds every glyph measured above at this size.
    const sf::Image rendered = font.getTexture(size).copyToImage();
    for (int code = FIRST_PRINTABLE; code <= LAST_PRINTABLE; ++code) {
        const sf::Glyph& glyph = font.getGlyph(static_cast<sf::Uint32>(code), size, false);
        if (glyph.textureRect.width <= 0 || glyph.textureRect.height <= 0) continue;
        const unsigned int index = static_cast<unsigned int>(code - FIRST_PRINTABLE) + 1;
        const unsigned int x = (index % ATLAS_COLUMNS) * slot.x + 1;
        const unsigned int y = (index / ATLAS_COLUMNS) * slot.y + 1;
        atlas.copy(rendered, x, y, glyph.textureRect);

        PlacedGlyph& placed = glyphs.glyphs[static_cast<unsigned char>(code)];
        placed.visible = true;
        placed.texture =
            sf::FloatRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(glyph.textureRect.width),
                          static_cast<float>(glyph.textureRect.height));
        const GlyphMetrics& measured = metrics[static_cast<std::size_t>(code - FIRST_PRINTABLE)];
        placed.offset = fit.place(measured) * scale;
        // Texels map one to one onto window pixels, so the glyph stays sharp, up to the largest size.
        placed.size = {placed.texture.width * scale, placed.texture.height * scale};
    }

    premultiply(atlas);
    // Scaled glyphs are filtered, so they show smooth edges rather than blocks of texels.
    if (!upload(atlas, scale > 1.f, glyphs)) return false;
    m_glyphs = glyphs;
    m_character_size = size;
    m_built = true;
    return true;
}

bool GlyphAtlas::upload(sf::Image& premultiplied, bool smooth, GlyphSet& glyphs) {
    if (!m_texture.loadFromImage(premultiplied)) return false;
    m_texture.setSmooth(smooth);
    // Filtering mixes the colour channels alike in both textures: smooth or not, they agree.
    for (unsigned int y = 0; y < premultiplied.getSize().y; ++y) {
        for (unsigned int x = 0; x < premultiplied.getSize().x; ++x) {
            sf::Color texel = premultiplied.getPixel(x, y);
            texel.a = 255;
            premultiplied.setPixel(x, y, texel);
        }
    }
    // Filtered texels would be mixed in rounding steps of the driver's own: only glyphs drawn one
    // texel to a pixel are sure to match in colour.
    const sf::Vector2u size = premultiplied.getSize();
    const unsigned long coloured_texels = static_cast<unsigned long>(size.x) * size.y * BAND_COUNT;
    const bool coloured = !smooth && coloured_texels <= MAX_COLOURED_TEXELS &&
                          size.y * BAND_COUNT <= sf::Texture::getMaximumSize() && uploadColouredBands(premultiplied);
    if (!coloured && !m_opaque_texture.loadFromImage(premultiplied)) return false;
    keepWhiteTexels(coloured ? &premultiplied : nullptr);
    m_opaque_texture.setSmooth(smooth);
    // Any band's place in the white texture wraps onto the white glyph.
    m_texture.setRepeated(coloured);
    glyphs.band_height = coloured ? static_cast<float>(size.y) : 0.f;
    return true;
}

void GlyphAtlas::keepWhiteTexels(const sf::Image* texels) {
    std::vector<std::uint32_t>().swap(m_white_texels);
    m_texels_width = 0;
    if (texels == nullptr) return;
    const sf::Vector2u size = texels->getSize();
    const sf::Uint8* rgba = texels->getPixelsPtr();
    m_white_texels.resize(static_cast<std::size_t>(size.x) * size.y);
    for (std::size_t index = 0; index < m_white_texels.size(); ++index) {
        const sf::Uint8* texel = rgba + index * 4;
        m_white_texels[index] = static_cast<std::uint32_t>(texel[3]) << 24 |
                                static_cast<std::uint32_t>(texel[0]) << 16 | static_cast<std::uint32_t>(texel[1]) << 8 |
                                texel[2];
    }
    m_texels_width = static_cast<int>(size.x);
}

bool GlyphAtlas::uploadColouredBands(const sf::Image& texels) {
    const sf::Vector2u size = texels.getSize();
    if (!m_opaque_texture.create(size.x, size.y * BAND_COUNT)) return false;
    // One band at a time: the eight are never all in memory twice.
    const std::size_t bytes = static_cast<std::size_t>(size.x) * size.y * 4;
    const sf::Uint8* white = texels.getPixelsPtr();
    std::vector<sf::Uint8> band(bytes);
    for (int color = BLACK; color <= WHITE; ++color) {
        const sf::Color tint = toSfmlColor(static_cast<Color>(color));
        // Each channel of the colour is 0 or 255: the texel's own value, or none of it.
        for (std::size_t index = 0; index < bytes; index += 4) {
            band[index] = white[index] & tint.r;
            band[index + 1] = white[index + 1] & tint.g;
            band[index + 2] = white[index + 2] & tint.b;
            band[index + 3] = 255;
        }
        m_opaque_texture.update(band.data(), size.x, size.y, 0, size.y * static_cast<unsigned int>(color));
    }
    return true;
}

bool GlyphAtlas::buildBlocks(sf::Vector2f cell_size) {
    constexpr unsigned int SQUARE = 4;
    sf::Image white;
    white.create(SQUARE, SQUARE, sf::Color::White);
    GlyphSet blocks;
    if (!upload(white, false, blocks)) return false;

    blocks.white_square =
        sf::FloatRect(WHITE_MARGIN, WHITE_MARGIN, SQUARE - 2.f * WHITE_MARGIN, SQUARE - 2.f * WHITE_MARGIN);
    // A cell too small for a gap still shows its block.
    const sf::Vector2f gap(cell_size.x >= 3.f ? 1.f : 0.f, cell_size.y >= 3.f ? 1.f : 0.f);
    const sf::Vector2f block(std::max(1.f, std::floor(cell_size.x) - 2.f * gap.x),
                             std::max(1.f, std::floor(cell_size.y) - 2.f * gap.y));
    for (int code = FIRST_PRINTABLE + 1; code <= LAST_PRINTABLE; ++code) {
        PlacedGlyph& placed = blocks.glyphs[static_cast<unsigned char>(code)];
        placed.visible = true;
        placed.texture = blocks.white_square;
        placed.offset = gap;
        placed.size = block;
    }
    m_glyphs = blocks;
    m_character_size = 0;
    m_built = true;
    return true;
}

}  // namespace df::priv
