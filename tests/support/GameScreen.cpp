/*
 * Takes screenshots of the running game, and reads or builds the character grids that tests
 * compare. takeScreenshot presses F12, waits until the log reports one more saved file, and has
 * loadShot read the picture and the text named there; screenshotShowing repeats this until the
 * caller's predicate agrees. The other functions work on characters and cells alone, with the
 * counters on rows 0 to 2 and the player looked for from row 3 down.
 */
#include "support/GameScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "core/Rules.h"
#include "support/TextFile.h"

bool loadShot(const std::string& base, Shot& shot) {
    shot.name = base;
    // A Shot that is used again must not keep the rows of the last one. If no rows are read, the
    // result is false and the picture is not loaded at all.
    shot.grid.clear();
    std::istringstream lines(readFileText(base + ".txt"));
    for (std::string line; std::getline(lines, line);) shot.grid.push_back(line);
    return !shot.grid.empty() && shot.picture.loadFromFile(base + ".png");
}

namespace {

const char* const SCREENSHOT_LINE = "DisplayManager: screenshot saved as '";

}  // namespace

Shot takeScreenshot(const Desktop& desktop, ChildProcess& game, const std::function<std::string()>& log) {
    Shot shot;
    // Counted before the key is pressed, because the log may hold lines of earlier screenshots.
    // Counted afterwards, a quick save could already be included, and the loop would wait for a
    // second one.
    const int before = countOf(log(), SCREENSHOT_LINE);
    EXPECT_TRUE(desktop.pressKeys("F12"));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (countOf(log(), SCREENSHOT_LINE) == before && game.running() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One fresh copy serves both the check and the parsing, and it includes a line written just
    // before the game ended.
    const std::string text = log();
    if (countOf(text, SCREENSHOT_LINE) == before) {
        ADD_FAILURE() << "F12 saved no screenshot; the game: " << game.describeEnd() << "\n" << text;
        return shot;
    }
    // The last match is the newest screenshot. From "saved as 'run/a.png'" the base becomes
    // "run/a", to which loadShot adds each extension.
    const size_t from = text.rfind(SCREENSHOT_LINE) + std::string(SCREENSHOT_LINE).size();
    const std::string base = text.substr(from, text.find(".png'", from) - from);
    EXPECT_TRUE(loadShot(base, shot)) << base;
    return shot;
}

Shot screenshotShowing(const Desktop& desktop, ChildProcess& game, const std::function<std::string()>& log,
                       const std::function<bool(const Shot&)>& wanted, std::chrono::seconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    // At least one screenshot is taken, whatever the limit. The limit is checked only between
    // screenshots, and the last one is returned even if it is not the wanted one, so callers must
    // check what they get.
    Shot shot = takeScreenshot(desktop, game, log);
    while (!wanted(shot) && game.running() && std::chrono::steady_clock::now() < give_up)
        shot = takeScreenshot(desktop, game, log);
    return shot;
}

std::optional<int> counterValue(const std::vector<std::string>& grid, const std::string& label) {
    if (grid.size() < 2) return std::nullopt;
    // For the label "Lives" and the row "| Lives 3 |", the number is read right after "| Lives "
    // and must be followed by " |". Text without digits, or a number with something else behind
    // it, gives no value.
    const std::string start = "| " + label + " ";
    const size_t at = grid[1].find(start);
    if (at == std::string::npos) return std::nullopt;
    const char* number = grid[1].c_str() + at + start.size();
    char* after = nullptr;
    const long value = std::strtol(number, &after, 10);
    if (after == number || std::string(after).rfind(" |", 0) != 0) return std::nullopt;
    return static_cast<int>(value);
}

namespace {

// One counter: its text " Label N " on row 1 from x - len/2 (len rounded down), framed.
void addCounter(std::vector<df::DrawnCell>& cells, float x, const std::string& label, int value, df::Color color) {
    // With label "Lives", value 3 and x = 40, the text " Lives 3 " has 9 characters. It starts at
    // 40 - 4 = 36 and fills columns 36 to 44, with the bars at 35 and 45.
    const std::string text = " " + label + " " + std::to_string(value) + " ";
    const float first = x - static_cast<float>(text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const float column = first + static_cast<float>(i);
        // Spaces make no cell of their own, but the dashes above and below run on past them.
        if (text[i] != ' ') cells.push_back({{column, 1.f}, text[i], color});
        cells.push_back({{column, 0.f}, '-', color});
        cells.push_back({{column, 2.f}, '-', color});
    }
    cells.push_back({{first - 1.f, 1.f}, '|', color});
    cells.push_back({{first + static_cast<float>(text.size()), 1.f}, '|', color});
}

}  // namespace

std::vector<df::DrawnCell> hudCells(int time, int lives, int coins) {
    const float width = 80.f;
    std::vector<df::DrawnCell> cells;
    // The left centre is 80 / 6, about 13.33, so a text of 9 characters starts near column 9.33.
    // The fractions stay in the cells; nothing is rounded here.
    addCounter(cells, width / 6.f, TIME_TAG, time, df::YELLOW);
    addCounter(cells, width / 2.f, LIVES_TAG, lives, df::RED);
    addCounter(cells, width * 5.f / 6.f, COINS_TAG, coins, df::YELLOW);
    return cells;
}

std::vector<df::DrawnCell> gridCells(const std::vector<std::string>& grid, int first_row, int end_row,
                                     df::Color color) {
    std::vector<df::DrawnCell> cells;
    // An end_row beyond the grid is cut to its size, but first_row must not be negative, as it
    // becomes an index.
    for (int row = first_row; row < end_row && row < static_cast<int>(grid.size()); ++row)
        for (size_t column = 0; column < grid[static_cast<size_t>(row)].size(); ++column) {
            const char ch = grid[static_cast<size_t>(row)][column];
            if (ch != ' ') cells.push_back({{static_cast<float>(column), static_cast<float>(row)}, ch, color});
        }
    return cells;
}

std::optional<sf::Vector2i> playerCell(const std::vector<std::string>& grid) {
    // Rows are searched from the top and each from the left, so the first 'p' found is the answer.
    for (size_t row = 3; row < grid.size(); ++row) {
        const size_t column = grid[row].find('p');
        if (column != std::string::npos) return sf::Vector2i(static_cast<int>(column), static_cast<int>(row));
    }
    return std::nullopt;
}

bool gridShowsOnly(const std::vector<std::string>& grid, const df::Frame& frame, int column, int row) {
    for (int y = 0; y < static_cast<int>(grid.size()); ++y) {
        const std::string& line = grid[static_cast<size_t>(y)];
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            // Position within the frame: with the corner at column 10 and a width of 2, x = 11
            // gives 1 and is compared with the frame, while x = 12 gives 2, lies outside and must
            // be blank.
            const int fx = x - column;
            const int fy = y - row;
            const bool inside = fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height;
            const char want = inside ? frame.rows[static_cast<size_t>(fy)][static_cast<size_t>(fx)] : ' ';
            if (line[static_cast<size_t>(x)] != want) return false;
        }
    }
    return true;
}
