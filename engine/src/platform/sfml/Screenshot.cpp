#include "platform/sfml/Screenshot.h"

#include <fstream>

#include "FrameText.h"
#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

std::string saveScreenshot(const sf::Image& picture, const std::vector<DrawnCell>& frame, int columns, int rows,
                           const std::string& directory) {
    LogManager& log = LogManager::getInstance();
    const std::string base = nextScreenshotPath(directory);
    bool saved = false;
    {
        const SfmlErrorsMuted muted;  // our own line below says it better
        saved = picture.saveToFile(base + ".png");
    }
    std::ofstream text(base + ".txt");
    text << frameToText(frame, columns, rows);
    text.close();
    if (!saved || !text) {
        log.writeFrom("DisplayManager", "Warning! Screenshot '%s' could not be written.", base.c_str());
        return "";
    }
    log.writeFrom("DisplayManager", "screenshot saved as '%s.png' and '%s.txt'.", base.c_str(), base.c_str());
    return base;
}

}  // namespace df::priv
