#include "df/FilesRead.h"

#include <filesystem>

#include "df/Config.h"
#include "os/System.h"

namespace df {

namespace {

// Whether some file in `folder` or below it is `target`. Links inside are followed to their files
// (a link to a music is that music), but not into folders, so a loop of links ends.
bool folderHolds(const std::string& folder, const FileIdentity& target) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    int looked_at = 0;
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        if (++looked_at > FilesRead::MAX_FOLDER_ENTRIES) break;
        FileIdentity identity;
        if (identifyFile(entries->path().string(), identity) && identity == target) return true;
    }
    return false;
}

}  // namespace

FilesRead FilesRead::of(const Config& config) {
    FilesRead files;
    files.add(config.config_file, "the configuration file");
    files.add(config.replay_file, "the replay file");
    files.add(config.font_file, "the font file");
    files.add(config.window_icon, "the window icon");
    files.add(Config::PROGRAM_SETTINGS_FILE, "the program's settings file");
    files.addFolder(config.assets_folder, "a file of the assets folder");
    return files;
}

void FilesRead::add(const std::string& path, const std::string& what) {
    if (!path.empty()) m_named.push_back({path, what, false});
}

void FilesRead::addFolder(const std::string& folder, const std::string& what) {
    if (!folder.empty()) m_named.push_back({folder, what, true});
}

std::string FilesRead::whatIs(const std::string& path) const {
    FileIdentity target;
    if (path.empty() || !identifyFile(path, target)) return "";
    for (const Named& named : m_named) {
        if (named.is_folder) {
            if (folderHolds(named.path, target)) return named.what;
            continue;
        }
        FileIdentity identity;
        if (identifyFile(named.path, identity) && identity == target) return named.what;
    }
    return "";
}

}  // namespace df
