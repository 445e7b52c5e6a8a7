#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "df/Backend.h"

/// The characters random frames draw: wide, deep, low, high, and a blank.
inline constexpr char FRAME_CHARACTERS[] = "#@Wg|.:_-+MXp$ %&*~";

/// Random frames for the window's pixel tests, each a small change of the last, as a game's
/// frames are: whole cells mostly, halves and any fraction too, overlaps, every colour, places a
/// little past an 80 x 24 grid's edges.
class FrameMaker {
public:
    explicit FrameMaker(unsigned int seed) : m_random(seed) {}

    df::DrawnCell anyDraw() {
        df::DrawnCell cell;
        cell.position = {place(80), place(24)};
        cell.character = FRAME_CHARACTERS[pick(sizeof(FRAME_CHARACTERS) - 1)];
        cell.color = anyColour();
        return cell;
    }

    df::Color anyColour() { return static_cast<df::Color>(pick(8)); }

    std::vector<df::DrawnCell> anyFrame() {
        std::vector<df::DrawnCell> frame(pick(120));
        for (df::DrawnCell& cell : frame) cell = anyDraw();
        return frame;
    }

    /// One to three changes: a draw moved, recoloured or given another character, one added
    /// (often over another), one taken away.
    void change(std::vector<df::DrawnCell>& frame) {
        const int changes = 1 + pick(3);
        for (int count = 0; count < changes; ++count) {
            const int what = pick(6);
            if (frame.empty() || what == 0) {
                df::DrawnCell added = anyDraw();
                if (!frame.empty() && pick(2) == 0) added.position = frame[pick(frame.size())].position;
                frame.insert(frame.begin() + pick(frame.size() + 1), added);
                continue;
            }
            df::DrawnCell& cell = frame[pick(frame.size())];
            if (what == 1) {
                frame.erase(frame.begin() + pick(frame.size()));
            } else if (what == 2) {
                cell.position = {place(80), place(24)};
            } else if (what == 3) {
                cell.color = anyColour();
            } else if (what == 4) {
                cell.character = FRAME_CHARACTERS[pick(sizeof(FRAME_CHARACTERS) - 1)];
            } else {
                // A step of a cell, as the player takes.
                cell.position = {cell.position.getX() + static_cast<float>(pick(3) - 1), cell.position.getY()};
            }
        }
    }

    /// A frame of the common kind: each draw on a whole cell of its own of a `columns` x `rows`
    /// grid, in any order.
    std::vector<df::DrawnCell> anyGridFrame(int columns, int rows) {
        std::vector<df::DrawnCell> frame;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (pick(3) == 0) continue;
                df::DrawnCell cell = anyDraw();
                cell.position = {static_cast<float>(column), static_cast<float>(row)};
                frame.push_back(cell);
            }
        }
        std::shuffle(frame.begin(), frame.end(), m_random);
        return frame;
    }

    /// One to three draws given another character or colour where they are.
    void changeLooks(std::vector<df::DrawnCell>& frame) {
        if (frame.empty()) return;
        const int changes = 1 + pick(3);
        for (int count = 0; count < changes; ++count) {
            df::DrawnCell& cell = frame[pick(frame.size())];
            if (pick(2) == 0)
                cell.color = anyColour();
            else
                cell.character = FRAME_CHARACTERS[pick(sizeof(FRAME_CHARACTERS) - 1)];
        }
    }

    int pick(size_t count) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(m_random)); }

private:
    // Whole cells mostly, halves and any fraction too, a little past the grid's edges.
    float place(int cells) {
        const float whole = static_cast<float>(pick(static_cast<size_t>(cells) + 2)) - 1.f;
        switch (pick(4)) {
            case 0:
                return whole + 0.5f;
            case 1:
                return whole + std::uniform_real_distribution<float>(0.f, 1.f)(m_random);
            default:
                return whole;
        }
    }

    std::mt19937 m_random;
};
