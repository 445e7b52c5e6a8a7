#pragma once

#include <string>

namespace df {

/// Whether `path` names a regular file (or a link to one). A directory or a device in its place
/// would open as a stream that reads nothing, or never stops reading.
bool isRegularFile(const std::string& path);

/// Reads the whole regular file at `path` into `text`; false when there is none or it cannot be
/// read.
bool readRegularFile(const std::string& path, std::string& text);

}  // namespace df
