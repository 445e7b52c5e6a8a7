#include "platform/sfml/CellQuadsDrawing.h"

#include <SFML/OpenGL.hpp>

#include "platform/sfml/CellBatch.h"

namespace df::priv {

void drawCellQuads(sf::RenderTarget& target, const sf::Vertex* vertices, std::size_t count, const GlyphAtlas& atlas,
                   bool opaque) {
    if (count == 0) return;
    if (!opaque) {
        sf::RenderStates states(&atlas.getTexture());
        states.blendMode = GlyphAtlas::BLEND;
        target.draw(vertices, count, CellBatch::PRIMITIVE, states);
        return;
    }
    sf::RenderStates states(&atlas.getOpaqueTexture());
    states.blendMode = sf::BlendNone;
    // SFML draws with the fixed-function texture unit and never sets how it combines: switched
    // for this one call, and back to SFML's modulation after it.
    const bool replace = atlas.isColoured() && target.setActive(true);
    if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    target.draw(vertices, count, CellBatch::PRIMITIVE, states);
    if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace df::priv
