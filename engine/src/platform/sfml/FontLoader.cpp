#include "platform/sfml/FontLoader.h"

#include "FileText.h"
#include "df/LogManager.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

// The build names the font (DELVIX_SYSTEM_FONT in the top CMakeLists.txt).
const char* const FALLBACK_FONT_PATH = DF_FALLBACK_FONT_PATH;

namespace {

bool loadQuietly(sf::Font& font, const std::string& path) {
    // A FIFO or a device would be read before any window showed, maybe forever.
    if (!isRegularFile(path)) return false;
    // SFML's own complaint would be a second line about the same font.
    const SfmlErrorsMuted muted;
    return font.loadFromFile(path);
}

}  // namespace

bool loadCellFont(sf::Font& font, const std::string& font_file, const std::string& fallback_file) {
    if (loadQuietly(font, font_file)) return true;
    LogManager& log = LogManager::getInstance();
    if (fallback_file.empty() || fallback_file == font_file || !loadQuietly(font, fallback_file)) {
        log.writeFrom("DisplayManager",
                      "Error! Font '%s' could not be loaded, nor '%s'; "
                      "characters are drawn as blocks of their colour.",
                      font_file.c_str(), fallback_file.c_str());
        return false;
    }
    log.writeFrom("DisplayManager", "Warning! Font '%s' could not be loaded; using '%s'.", font_file.c_str(),
                  fallback_file.c_str());
    return true;
}

}  // namespace df::priv
