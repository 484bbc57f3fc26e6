/*
 * Resolves asset names to full paths, reads whole files and picks the folder for player data. The
 * read methods go through readFile(), which asks fullPathForFilename() for the first match, so the
 * order of searchPaths_ decides which of two equal names wins. Folder strings are stored with a
 * closing slash by withSlash(), so joining a path is plain concatenation. getWritablePath()
 * creates its folder on each call, whether it was set or is the default.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withSlash(std::string folder)
{
    // An empty folder stays empty; a slash added to it would turn a relative path into one from
    // the root.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& folder)
{
    if (folder.empty()) return false;
    // For "/a/b/" the prefixes are "", "/a", "/a/b" and "/a/b/": the empty one is skipped, and one
    // that exists gives EEXIST and is passed over.
    std::string partial;
    size_t start = 0;
    while (start <= folder.size()) {
        size_t slash = folder.find('/', start);
        if (slash == std::string::npos) slash = folder.size();
        partial = folder.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    // EEXIST also comes from a plain file of that name, so the end result is checked to be a
    // folder.
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls through to the user database.
    if (home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// $XDG_DATA_HOME/diffcase/, or ~/.local/share/diffcase/ (a relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules require).
std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withSlash(xdg) + "diffcase/";
    std::string home = homeFolder();
    if (!home.empty()) return withSlash(home) + ".local/share/diffcase/";
    return "/tmp/diffcase/";
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& folder) { assetRoot_ = withSlash(folder); }

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string normalised = withSlash(path);
    auto existing = std::find(searchPaths_.begin(), searchPaths_.end(), normalised);
    if (existing != searchPaths_.end()) {
        // Adding a known path again at the back keeps its place; at the front it moves there, so
        // no path is listed twice.
        if (!front) return;
        searchPaths_.erase(existing);
    }
    if (front) searchPaths_.insert(searchPaths_.begin(), std::move(normalised));
    else searchPaths_.push_back(std::move(normalised));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths) addSearchPath(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();

    for (const std::string& searchPath : searchPaths_) {
        // assetRoot_ is joined at lookup, so a later setAssetRoot() also moves the relative search
        // paths.
        std::string candidate = (isAbsolute(searchPath) ? searchPath : assetRoot_ + searchPath) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = assetRoot_ + name;
    if (isRegularFile(candidate)) return candidate;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> data;
    struct stat st {};
    // The size is just a hint that saves reallocations.
    if (::fstat(fileno(file), &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));

    // Read to the end rather than trusting the size, which may change or be 0 for special files.
    uint8_t chunk[65536];
    bool failed = false;
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, file);
        data.insert(data.end(), chunk, chunk + got);
        // A short fread() means end of file or an error, and ferror() tells which; after an error
        // the partial data is dropped.
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return data;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const
{
    // A missing file and an empty one look the same here; readFile() tells them apart.
    auto data = readFile(name);
    return data ? std::move(*data) : std::vector<uint8_t>();
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    auto data = readFile(name);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void FileUtils::setWritablePath(const std::string& folder)
{
    writable_ = withSlash(folder);
    if (!writable_.empty() && !makeFolders(writable_))
        log("FileUtils: cannot create the writable folder %s", writable_.c_str());
}

std::string FileUtils::getWritablePath() const
{
    std::string folder = writable_.empty() ? defaultWritablePath() : writable_;
    if (!makeFolders(folder)) log("FileUtils: cannot create the writable folder %s", folder.c_str());
    return folder;
}

void FileUtils::reset()
{
    assetRoot_.clear();
    searchPaths_.clear();
    writable_.clear();
}

} // namespace engine
