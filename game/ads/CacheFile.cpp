/*
 * Reads, replaces and deletes the cache's files on disk. Reading takes a whole regular file within
 * a size limit, writing goes through a FileReplacement that reports which step failed, and a
 * clean-up pass clears what ended processes left beside a target.
 */
#include "game/ads/CacheFile.h"

#include "engine/platform/FileReplacement.h"
#include "engine/platform/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cache_file {
namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace

std::optional<std::vector<uint8_t>> read(const std::string& path, size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Tested on the open descriptor, so type and size belong to the very file that is read, even
    // if another is renamed over the path meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size_t(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    // A file that shrank after fstat gives fewer bytes than planned; the unread tail is cut off.
    // An empty file gives an empty vector, not nullopt.
    bytes.resize(done);
    return bytes;
}

bool writeWhole(const std::string& path, const uint8_t* data, size_t size)
{
    engine::FileReplacement replacement;
    if (!replacement.begin(path)) {
        engine::log("cache_file: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!replacement.commit(data, size)) {
        engine::log("cache_file: %s of %s failed: %s; the former file is kept", replacement.failedStep(),
                    path.c_str(), std::strerror(replacement.error()));
        return false;
    }
    return true;
}

void remove(const std::string& path) { ::unlink(path.c_str()); }

void removeLeftTemporaryFiles(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string prefix = path.substr(folder.size()) + engine::FileReplacement::kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // A writer that still runs (another copy of the game) keeps its file.
        if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        ::unlink((folder + name).c_str());
    }
    ::closedir(dir);
}

} // namespace cache_file
