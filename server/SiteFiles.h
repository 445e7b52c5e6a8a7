#pragma once

#include <map>
#include <optional>
#include <string>

/// The web page's own files, the only ones the board serves besides its own answers: the list is
/// made once, when the server starts, of the regular files in the page's folder and its
/// subfolders whose kinds a page is made of (a table of extensions), leaving out hidden ones. A
/// request names a file of the list exactly, or gets nothing: no directory listing, no `..`.
class SiteFiles {
public:
    struct File {
        std::string path;          // on disk
        std::string content_type;  // for the answer
    };

    /// Lists the page's files in `folder`; an empty list when it is "" or no folder.
    explicit SiteFiles(const std::string& folder);

    /// The file a request path names ("/" is "/index.html"), or none.
    std::optional<File> find(const std::string& request_path) const;
    std::size_t size() const { return m_files.size(); }

private:
    std::map<std::string, File> m_files;  // by request path
};
