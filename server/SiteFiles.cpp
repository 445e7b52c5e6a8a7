/*
 * Walks the page's folder once, in the constructor, into a map from request path to disk path and
 * content type; find() then only looks up that map. A request's text serves as a key and is never
 * joined to a disk path.
 */
#include "SiteFiles.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What a page is made of, by extension; nothing else is served.
const std::map<std::string, std::string>& pageFileKinds() {
    static const std::map<std::string, std::string> kinds = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".rec", "text/plain; charset=utf-8"},
        {".wav", "audio/wav"},
        {".opus", "audio/ogg"},
        {".ttf", "font/ttf"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".json", "application/json"},
        {".data", "application/octet-stream"},
    };
    return kinds;
}

bool isHidden(const fs::path& relative) {
    // Every part counts, not just the file name: "a/.b/c.js" is hidden by its folder.
    for (const fs::path& part : relative) {
        if (!part.empty() && part.string()[0] == '.') return true;
    }
    return false;
}

}  // namespace

SiteFiles::SiteFiles(const std::string& folder) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // A failure here skips this entry alone, as increment(error) clears the error before the
        // loop tests it; a failed increment ends the walk and keeps what was listed.
        if (!it->is_regular_file(error)) continue;
        const fs::path relative = fs::relative(it->path(), folder, error);
        if (error || isHidden(relative)) continue;
        // The match is case-sensitive: "A.PNG" is left out.
        const auto kind = pageFileKinds().find(relative.extension().string());
        if (kind == pageFileKinds().end()) continue;
        // "img/a.png" becomes the key "/img/a.png", with forward slashes on any platform.
        m_files["/" + relative.generic_string()] = File{it->path().string(), kind->second};
    }
}

std::optional<SiteFiles::File> SiteFiles::find(const std::string& request_path) const {
    const auto found = m_files.find(request_path == "/" ? "/index.html" : request_path);
    if (found == m_files.end()) return std::nullopt;
    return found->second;
}
