#include "game/ads/CacheFile.h"

#include "engine/platform/Log.h"
#include "game/data/RecordStore.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cache_file {
namespace {

constexpr const char* kTemporaryMark = ".tmp-";

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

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
    bytes.resize(done);
    return bytes;
}

bool writeWhole(const std::string& path, const uint8_t* data, size_t size)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + kTemporaryMark + RecordStore::temporarySuffix();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        engine::log("promotion: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* failedStep = nullptr;
    if (!writeAll(fd, data, size)) failedStep = "write";
    else if (::fsync(fd) != 0) failedStep = "fsync";
    if (::close(fd) != 0 && !failedStep) failedStep = "close";
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) failedStep = "rename";
    if (failedStep) {
        const int error = errno;
        ::unlink(temporary.c_str());
        engine::log("promotion: %s of %s failed: %s; the former file is kept", failedStep, path.c_str(),
                    std::strerror(error));
        return false;
    }
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void remove(const std::string& path)
{
    ::unlink(path.c_str());
}

void removeLeftTemporaryFiles(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string prefix = path.substr(folder.size()) + kTemporaryMark;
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
