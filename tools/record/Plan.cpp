/*
 * Turns a script of one instruction a line into a seed and an ordered list of goals, and goals
 * back into text. load reads the file for parse, which drops comments, splits each line into words
 * and has parseLine add to the plan. Parsing stops at the first bad line, leaving in the plan what
 * came before it. Instructions without an argument share one table for both directions.
 */
#include "Plan.h"

#include <fstream>
#include <sstream>

#include "core/Rules.h"

namespace {

// The instructions that take no argument, and the item types the walking goals look for.
struct Instruction {
    const char* word;
    Plan::Kind kind;
    const char* item_type;
};

// Each pair of kind and item type must stay unique, since describe returns the first row that
// matches both.
constexpr Instruction INSTRUCTIONS[] = {
    {"start", Plan::Kind::Start, ""},
    {"coin", Plan::Kind::Take, COIN_TYPE},
    {"food", Plan::Kind::Take, FOOD_TYPE},
    {"exit", Plan::Kind::Take, EXIT_TYPE},
    {"coins", Plan::Kind::TakeAll, COIN_TYPE},
    {"die", Plan::Kind::Die, ""},
    {"quit", Plan::Kind::Quit, ""},
    {"close", Plan::Kind::Close, ""},
};

bool readCount(const std::string& word, long long limit, long long& out) {
    // Ten digits hold the largest limit in use, 4294967295, and fit a long long, so stoll cannot
    // overflow. Signs are refused with everything else that is no digit.
    if (word.empty() || word.size() > 10 || word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    out = std::stoll(word);
    // A number over the limit has already been stored in `out`, so callers use it only on true.
    return out <= limit;
}

// Needs at least one word, which parse ensures by skipping empty lines. The plan changes only when
// the line is accepted.
bool parseLine(const std::vector<std::string>& words, int line, Plan& plan, std::string& reason) {
    Plan::Goal goal;
    goal.line = line;
    const std::string& word = words[0];
    long long number = 0;
    if (word == "seed") {
        // Any seed the game takes, the day's runs' among them.
        if (words.size() != 2 || !readCount(words[1], 4294967295LL, number)) {
            reason = "'seed' takes one whole number";
            return false;
        }
        // The seed is no goal: its place among the lines does not matter, and the last one counts.
        plan.seed = static_cast<unsigned int>(number);
        return true;
    }
    if (word == "wait") {
        // readCount lets 0 through, so it is refused here.
        if (words.size() != 2 || !readCount(words[1], 100000, number) || number == 0) {
            reason = "'wait' takes a number of frames from 1 to 100000";
            return false;
        }
        goal.kind = Plan::Kind::Wait;
        goal.frames = static_cast<int>(number);
        plan.goals.push_back(goal);
        return true;
    }
    if (word == "keys") {
        if (words.size() != 2 || (words[1] != "arrows" && words[1] != "wasd")) {
            reason = "'keys' takes 'arrows' or 'wasd'";
            return false;
        }
        goal.kind = words[1] == "wasd" ? Plan::Kind::UseLetters : Plan::Kind::UseArrows;
        plan.goals.push_back(goal);
        return true;
    }
    for (const Instruction& instruction : INSTRUCTIONS) {
        if (word != instruction.word) continue;
        if (words.size() != 1) {
            reason = "'" + word + "' takes nothing more";
            return false;
        }
        goal.kind = instruction.kind;
        goal.item_type = instruction.item_type;
        plan.goals.push_back(goal);
        return true;
    }
    reason = "unknown instruction '" + word + "'";
    return false;
}

}  // namespace

bool Plan::parse(const std::string& text, const std::string& file_name, Plan& out, std::string& error) {
    // Clears what an earlier parse left, so that its goals do not mix with the new ones.
    out = Plan();
    std::istringstream lines(text);
    std::string line;
    int line_number = 0;
    while (std::getline(lines, line)) {
        ++line_number;
        // Without a '#', find gives npos and substr keeps the whole line. "wait 30 # rest" leaves
        // the words "wait" and "30".
        std::istringstream stream(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        if (words.empty()) continue;
        std::string reason;
        if (!parseLine(words, line_number, out, reason)) {
            error = file_name + " line " + std::to_string(line_number) + ": " + reason;
            return false;
        }
    }
    return true;
}

// A file that does not open leaves `out` as it was, whereas parse clears it first.
bool Plan::load(const std::string& path, Plan& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, out, error);
}

std::string Plan::describe(const Goal& goal) {
    switch (goal.kind) {
        case Kind::Wait:
            return "wait " + std::to_string(goal.frames);
        case Kind::UseArrows:
            return "keys arrows";
        case Kind::UseLetters:
            return "keys wasd";
        default:
            break;
    }
    for (const Instruction& instruction : INSTRUCTIONS) {
        // The kind alone is not enough: coin, food and exit are all Take and differ only in the
        // item type.
        if (instruction.kind == goal.kind && goal.item_type == instruction.item_type) {
            return instruction.word;
        }
    }
    return "?";
}
