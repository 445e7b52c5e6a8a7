#pragma once

#include <string>
#include <vector>

namespace df {

struct Config;

/// The files the game reads (its settings, the replay, the font, every file of its assets
/// folder), each with what it is: no file the game writes (the log, a recording) may be one of
/// them. Files are compared by what they are on disk, not by name, so a link, a relative name or
/// ".." leading to one is found too. Identities are taken when asked, so a file made later counts.
class FilesRead {
public:
    /// The files `config` names (config_file, replay_file, font_file) and those of its
    /// assets_folder.
    static FilesRead of(const Config& config);

    /// Adds the file at `path` ("" adds nothing), as `what` ("the replay file").
    void add(const std::string& path, const std::string& what);
    /// Adds every file in `folder` and its subfolders, as `what` ("a file of the assets folder").
    void addFolder(const std::string& folder, const std::string& what);

    /// What the file at `path` is among these files, or "" when it is none of them (no file there
    /// yet is none of them).
    std::string whatIs(const std::string& path) const;

    /// How many entries of a folder are looked at: an assets folder holds a few dozen.
    static constexpr int MAX_FOLDER_ENTRIES = 10000;

private:
    struct Named {
        std::string path;
        std::string what;
        bool is_folder = false;
    };
    std::vector<Named> m_named;
};

}  // namespace df
