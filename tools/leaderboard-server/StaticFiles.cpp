/*
 * Answers a request path with a file from one folder, and with 404 for whatever is missing, hidden
 * or outside it. Serve decodes the path, rebuilds it segment by segment, resolves symbolic links
 * and checks that the result still lies under the root before it opens anything. Size and time of
 * the opened file make up its ETag, which decides between a 304 without a body and the full
 * content. The root is resolved once in Open, and the later comparisons depend on that.
 */
#include "StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "LeaderboardRequest.h"

namespace lb {

namespace {
// The resolved form of `path`, without symbolic links; nothing when it does not exist.
std::optional<std::string> Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return std::nullopt;
    return std::string(resolved);
}

HttpAnswer NotFound() {
    return {404, "text/plain; charset=utf-8", "not found\n", "", false};
}

std::string Hex(unsigned long long value) {
    // 16 hex digits hold any 64-bit value, and one more byte takes the terminator.
    char text[17];
    const int n = snprintf(text, sizeof text, "%llx", value);
    return std::string(text, static_cast<size_t>(n));
}
}  // namespace

std::optional<StaticFiles> StaticFiles::Open(const std::string& folder) {
    // Stored in resolved form because Serve compares it with resolved file paths; a root with a
    // link in it would match none of them.
    const std::optional<std::string> root = Resolved(folder);
    struct stat info {};
    if (!root || stat(root->c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return StaticFiles(*root);
}

std::string_view MimeType(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".mp3", "audio/mpeg"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
    };
    const size_t dot = name.rfind('.');
    // A dot counts only within the last path component: in "v1.2/readme" a slash follows it, so
    // the name has no extension. "page.min.js" is judged by ".js". The comparison is
    // case-sensitive, so ".PNG" gets the general binary type.
    if (dot != std::string_view::npos && name.find('/', dot) == std::string_view::npos)
        for (const auto& [extension, type] : kTypes)
            if (name.substr(dot) == extension)
                return type;
    return "application/octet-stream";
}

bool MatchesEtag(std::string_view ifNoneMatch, std::string_view etag) {
    size_t begin = 0;
    // Splitting at commas is enough, since the tags built in Serve hold only hex digits, a dash
    // and quotes. After the last tag `begin` is one past the size, which ends the loop. An empty
    // header yields one empty tag, which matches nothing.
    while (begin <= ifNoneMatch.size()) {
        size_t end = ifNoneMatch.find(',', begin);
        if (end == std::string_view::npos)
            end = ifNoneMatch.size();
        std::string_view tag = ifNoneMatch.substr(begin, end - begin);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t'))
            tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t'))
            tag.remove_suffix(1);
        // If-None-Match compares weakly: a W/ tag names the same version.
        if (tag.substr(0, 2) == "W/")
            tag.remove_prefix(2);
        if (tag == "*" || tag == etag)
            return true;
        begin = end + 1;
    }
    return false;
}

HttpAnswer StaticFiles::Serve(std::string_view path, std::string_view ifNoneMatch,
                              bool head) const {
    // Without a query or fragment the search gives npos, and substr then keeps the whole path.
    path = path.substr(0, path.find_first_of("?#"));
    // The whole path is decoded first, so an encoded "/" or "." is judged as the real one.
    const std::optional<std::string> decoded = DecodeSegment(path, false);
    // A decoded NUL would end the path early in the C calls below, so the file opened would not be
    // the one that was checked.
    if (!decoded || decoded->find('\0') != std::string::npos)
        return NotFound();
    std::string relative;
    size_t begin = 0;
    while (begin <= decoded->size()) {
        size_t end = decoded->find('/', begin);
        if (end == std::string::npos)
            end = decoded->size();
        const std::string_view segment = std::string_view(*decoded).substr(begin, end - begin);
        // ".." would climb out; other hidden names (".git", ".env") are not the page's.
        if (!segment.empty() && segment.front() == '.' && segment != ".")
            return NotFound();
        // Empty and "." segments drop out, so "/a//./b" becomes "/a/b". A path made only of these
        // leaves `relative` empty and names the root folder itself.
        if (!segment.empty() && segment != ".")
            (relative += '/') += segment;
        begin = end + 1;
    }
    std::optional<std::string> file = Resolved(root_ + relative);
    struct stat info {};
    // The character after the prefix must be a slash: with root "/srv/web", the path "/srv/web2/x"
    // shares the first 8 characters but has "2" next, so it is outside.
    const auto inside = [this](const std::string& p) {
        return p == root_ || (p.size() > root_.size() && p.compare(0, root_.size(), root_) == 0 &&
                              p[root_.size()] == '/');
    };
    // The check is on the resolved path, so a link inside the folder that leads out of it gives
    // 404.
    if (!file || !inside(*file) || stat(file->c_str(), &info) != 0)
        return NotFound();
    if (S_ISDIR(info.st_mode)) {
        // Resolved and checked again, because index.html may itself be a link that leads
        // elsewhere.
        file = Resolved(*file + "/index.html");
        if (!file || !inside(*file) || stat(file->c_str(), &info) != 0)
            return NotFound();
    }
    // The resolved path has no links; O_NOFOLLOW keeps one swapped in since from being followed.
    const int fd = open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return NotFound();
    // Asks the open descriptor, not the path, so size and time belong to the very file that is
    // read below, even if the name has been given to another one meanwhile.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return NotFound();
    }
    // Joins seconds and nanoseconds into one number, so two writes within a second can still
    // differ. A file of 255 bytes changed at 2 s and 5 ns has 2000000005 here and the tag
    // "ff-77359405".
    const unsigned long long modified =
        static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1'000'000'000ull +
        static_cast<unsigned long long>(info.st_mtim.tv_nsec);
    const std::string etag =
        "\"" + Hex(static_cast<unsigned long long>(info.st_size)) + "-" + Hex(modified) + "\"";
    HttpAnswer answer;
    answer.contentType = std::string(MimeType(*file));
    // The page and its service worker must be checked for a new version at every visit.
    answer.headers = "ETag: " + etag + "\r\nCache-Control: no-cache\r\n";
    // The headers are already set, so a 304 carries the ETag and the cache rule too.
    if (!ifNoneMatch.empty() && MatchesEtag(ifNoneMatch, etag)) {
        close(fd);
        answer.status = 304;
        answer.contentType.clear();
        return answer;
    }
    // HEAD needs only the length, which the unsent body stands for.
    answer.bodyless = head;
    answer.body.resize(static_cast<size_t>(info.st_size));
    // For HEAD this starts at the full size, so the loop reads nothing and the body keeps its
    // length.
    size_t got = head ? answer.body.size() : 0;
    while (got < answer.body.size()) {
        // One read may return less than was asked for, so the loop goes on from `got`. If the file
        // has become shorter since fstat, read returns 0 and the resize below cuts the body to the
        // bytes that came.
        const ssize_t n = read(fd, answer.body.data() + got, answer.body.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    answer.body.resize(got);
    return answer;
}

}  // namespace lb
