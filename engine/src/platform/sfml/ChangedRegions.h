#pragma once

#include <cstddef>
#include <vector>

#include <SFML/Graphics/Vertex.hpp>

namespace df::priv {

/// A rectangle of whole window pixels, counted from the top left; empty when it has no width or
/// no height.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    void unite(const PixelRect& other);
    bool operator==(const PixelRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

/// Where two batches of quads (four vertices each, drawn in order over one clear colour) can give
/// different pictures, as at most `max_regions` rectangles inside a window of `width` x `height`
/// pixels. A pixel outside them is covered by the same quads, in the same order, in both batches,
/// so it is the same in both pictures. Empty when the batches are equal.
///
/// The quads the two batches share at their start and at their end are compared no further; of
/// the rest, quads at the same place in both lists are compared one by one when both have as
/// many, and every one counts as changed otherwise. Changes of more than a hundred or so quads
/// give one region, their bounds: the frame is a new screen. Given `enough_area`, such bounds are
/// returned as soon as they cover more pixels than that, without reaching every change: for a
/// caller that then draws the whole window. The first and the last change count from the start,
/// so a new screen's bounds cover enough after its first few rows.
std::vector<PixelRect> findChangedRegions(const std::vector<sf::Vertex>& before, const std::vector<sf::Vertex>& after,
                                          int width, int height, size_t max_regions, long long enough_area = 0);

/// The pixels a quad may touch once rasterised, with a pixel to spare on each side.
PixelRect reachOfQuad(const sf::Vertex* quad);

/// Appends to `out`, in their order, the quads of `vertices` that may touch a pixel of `region`:
/// drawn over the region's pixels alone, they give the same picture there as the whole batch.
void appendQuadsTouching(const std::vector<sf::Vertex>& vertices, const PixelRect& region,
                         std::vector<sf::Vertex>& out);

}  // namespace df::priv
