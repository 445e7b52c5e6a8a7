#include "platform/sfml/ChangedRegions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace df::priv {

namespace {

constexpr size_t CORNERS = 4;
// Past this many changed quads the frame is a new screen rather than a few moves: the best cut
// costs two sorts of thousands of quads, more than drawing it can save, so the changes' bounds
// are the one region.
constexpr size_t MOST_RECTS_CUT = 256;

bool sameQuad(const sf::Vertex* a, const sf::Vertex* b) {
    // Bit for bit: equal bits draw equal pixels, a place that is not a number included.
    return std::memcmp(a, b, CORNERS * sizeof(sf::Vertex)) == 0;
}

// A coordinate as a whole pixel, held just outside the window on either side: a quad far out or
// not a number reaches the window's edge at most.
int toPixel(double value, int limit, bool upward) {
    if (std::isnan(value)) return upward ? limit + 1 : -1;
    const double whole = upward ? std::ceil(value) : std::floor(value);
    return static_cast<int>(std::clamp(whole, -1.0, static_cast<double>(limit) + 1.0));
}

PixelRect boundsOf(const std::vector<PixelRect>& rects, size_t begin, size_t end) {
    PixelRect bounds;
    for (size_t index = begin; index < end; ++index) bounds.unite(rects[index]);
    return bounds;
}

// Cuts `rects` into two groups along one axis where the two groups' bounds cover the fewest
// pixels together; false when no cut saves anything.
bool cutInTwo(std::vector<PixelRect>& rects, PixelRect& first, PixelRect& second) {
    const long long whole = boundsOf(rects, 0, rects.size()).area();
    long long best = whole;
    for (int axis = 0; axis < 2; ++axis) {
        std::sort(rects.begin(), rects.end(), [axis](const PixelRect& a, const PixelRect& b) {
            return axis == 0 ? a.left + a.right < b.left + b.right : a.top + a.bottom < b.top + b.bottom;
        });
        std::vector<PixelRect> before(rects.size());
        PixelRect running;
        for (size_t index = 0; index < rects.size(); ++index) {
            running.unite(rects[index]);
            before[index] = running;
        }
        running = PixelRect{};
        for (size_t index = rects.size(); index-- > 1;) {
            running.unite(rects[index]);
            const long long cost = before[index - 1].area() + running.area();
            if (cost < best) {
                best = cost;
                first = before[index - 1];
                second = running;
            }
        }
    }
    return best < whole;
}

}  // namespace

void PixelRect::unite(const PixelRect& other) {
    if (other.isEmpty()) return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

PixelRect reachOfQuad(const sf::Vertex* quad) {
    float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
    for (size_t corner = 1; corner < CORNERS; ++corner) {
        const sf::Vector2f place = quad[corner].position;
        left = place.x < left ? place.x : left;
        right = place.x > right ? place.x : right;
        top = place.y < top ? place.y : top;
        bottom = place.y > bottom ? place.y : bottom;
    }
    // A pixel is drawn when its centre lies inside; one more on each side leaves the rasteriser's
    // rounding of the edges no way out.
    constexpr int LIMIT = 1 << 20;
    return {toPixel(left, LIMIT, false) - 1, toPixel(top, LIMIT, false) - 1, toPixel(right, LIMIT, true) + 1,
            toPixel(bottom, LIMIT, true) + 1};
}

std::vector<PixelRect> findChangedRegions(const std::vector<sf::Vertex>& before, const std::vector<sf::Vertex>& after,
                                          int width, int height, size_t max_regions, long long enough_area) {
    const size_t quads_before = before.size() / CORNERS;
    const size_t quads_after = after.size() / CORNERS;
    size_t head = 0;
    while (head < quads_before && head < quads_after && sameQuad(&before[head * CORNERS], &after[head * CORNERS]))
        ++head;
    size_t tail = 0;
    while (tail < quads_before - head && tail < quads_after - head &&
           sameQuad(&before[(quads_before - 1 - tail) * CORNERS], &after[(quads_after - 1 - tail) * CORNERS]))
        ++tail;

    const PixelRect window{0, 0, width, height};
    const auto reachInWindow = [&window](const std::vector<sf::Vertex>& vertices, size_t quad) {
        const PixelRect rect = reachOfQuad(&vertices[quad * CORNERS]);
        return PixelRect{std::max(rect.left, window.left), std::max(rect.top, window.top),
                         std::min(rect.right, window.right), std::min(rect.bottom, window.bottom)};
    };
    std::vector<PixelRect> changed;
    PixelRect bounds;
    // The first and the last quad of each list that differ are changes: their reach is in the
    // bounds from the start. A new screen's changes, from its top left to its bottom right, then
    // cover enough_area after a few rows, and the rest is not looked at.
    for (const auto& [vertices, quads] : {std::pair{&before, quads_before}, std::pair{&after, quads_after}}) {
        if (head >= quads - tail) continue;
        bounds.unite(reachInWindow(*vertices, head));
        bounds.unite(reachInWindow(*vertices, quads - 1 - tail));
    }
    // Each change's reach inside the window; false once the changes are too many to cut in two
    // and their bounds cover enough_area: the search ends there.
    const auto add = [&](const std::vector<sf::Vertex>& vertices, size_t quad) {
        const PixelRect rect = reachInWindow(vertices, quad);
        if (rect.isEmpty()) return true;
        changed.push_back(rect);
        bounds.unite(rect);
        return !(enough_area > 0 && changed.size() > MOST_RECTS_CUT && bounds.area() > enough_area);
    };
    bool searching = true;
    if (quads_before == quads_after) {
        for (size_t quad = head; searching && quad < quads_before - tail; ++quad) {
            if (sameQuad(&before[quad * CORNERS], &after[quad * CORNERS])) continue;
            searching = add(before, quad) && add(after, quad);
        }
    } else {
        for (size_t quad = head; searching && quad < quads_before - tail; ++quad) searching = add(before, quad);
        for (size_t quad = head; searching && quad < quads_after - tail; ++quad) searching = add(after, quad);
    }
    if (changed.empty() || max_regions == 0) return {};

    PixelRect first, second;
    if (max_regions >= 2 && changed.size() <= MOST_RECTS_CUT && cutInTwo(changed, first, second))
        return {first, second};
    return {bounds};
}

void appendQuadsTouching(const std::vector<sf::Vertex>& vertices, const PixelRect& region,
                         std::vector<sf::Vertex>& out) {
    // reachOfQuad's test, without its rounding: a quad is left out only when it ends two pixels
    // short of the region; one whose place is not a number is kept.
    const float left = static_cast<float>(region.left) - 2.f;
    const float top = static_cast<float>(region.top) - 2.f;
    const float right = static_cast<float>(region.right) + 2.f;
    const float bottom = static_cast<float>(region.bottom) + 2.f;
    for (size_t first = 0; first + CORNERS <= vertices.size(); first += CORNERS) {
        bool all_left = true, all_right = true, all_above = true, all_below = true;
        for (size_t corner = first; corner < first + CORNERS; ++corner) {
            const sf::Vector2f place = vertices[corner].position;
            all_left = all_left && place.x <= left;
            all_right = all_right && place.x >= right;
            all_above = all_above && place.y <= top;
            all_below = all_below && place.y >= bottom;
        }
        if (all_left || all_right || all_above || all_below) continue;
        out.insert(out.end(), vertices.begin() + static_cast<long>(first),
                   vertices.begin() + static_cast<long>(first + CORNERS));
    }
}

}  // namespace df::priv
