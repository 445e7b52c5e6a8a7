#pragma once

#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "df/Backend.h"
#include "df/Color.h"

/// The pixels a draw may light: those whose centres lie in its cell.
struct CellArea {
    float left, top, right, bottom;
    bool holds(unsigned int x, unsigned int y) const {
        return x + 0.5f >= left && x + 0.5f < right && y + 0.5f >= top && y + 0.5f < bottom;
    }
};

/// The cell at `position` (in cells, fractions kept) of a grid whose corner is at `origin` and
/// whose cells are `cell` pixels.
CellArea areaOf(df::Vector position, sf::Vector2f origin, sf::Vector2f cell);

/// Whether a pixel shows something other than a dark background.
bool lit(sf::Color pixel);

/// Whether a lit pixel has the screen channels of an engine colour (yellow: red and green).
bool hasColour(sf::Color pixel, df::Color color);

/// Checks that exactly the visible draws light pixels in `region` (pixels; the whole picture
/// when empty), each only inside its own cell and only in its own colour.
void expectLitCells(const sf::Image& picture, const std::vector<df::DrawnCell>& visible, sf::Vector2f origin,
                    sf::Vector2f cell, sf::IntRect region = {});
