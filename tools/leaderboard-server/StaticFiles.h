#pragma once
// The files of one folder, served by GET and HEAD (the browser build's page beside the service).
// Nothing outside the folder is reachable: not by "..", not by its %-encoded forms, not through
// a symbolic link that leads out of it. A folder is served as its index.html, never listed.
#include <optional>
#include <string>
#include <string_view>

#include "HttpAnswer.h"

namespace lb {

class StaticFiles final {
  public:
    // Nothing when `folder` is no folder.
    static std::optional<StaticFiles> Open(const std::string& folder);

    // The answer to GET or HEAD of `path` (origin form, query ignored): 200 with the file, 304
    // when `ifNoneMatch` names its current version, 404 otherwise.
    HttpAnswer Serve(std::string_view path, std::string_view ifNoneMatch, bool head) const;

  private:
    explicit StaticFiles(std::string root) : root_(std::move(root)) {}
    std::string root_;  // resolved, without symbolic links
};

// The Content-Type of a file name, by its extension.
std::string_view MimeType(std::string_view name);
// Whether an If-None-Match value names `etag` (or is "*").
bool MatchesEtag(std::string_view ifNoneMatch, std::string_view etag);

}  // namespace lb
