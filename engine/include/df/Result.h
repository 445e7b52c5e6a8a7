#pragma once

#include <string>
#include <utility>

namespace df {

/// What an operation returns when it can fail for a reason outside the program (a file, a device,
/// a setting): success, or failure with its reason. The reason is a short text that fits in one log
/// line after a colon ("no such file", "cut short: 3 of the 5 samples its header promises"); the
/// caller writes that line, naming what it was doing.
class Result {
public:
    static Result success() { return Result(true, ""); }
    static Result failure(std::string reason) { return Result(false, std::move(reason)); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    /// Why it failed; empty on success.
    const std::string& reason() const { return m_reason; }

private:
    Result(bool ok, std::string reason) : m_ok(ok), m_reason(std::move(reason)) {}

    bool m_ok = false;
    std::string m_reason;
};

}  // namespace df
