#include "game/data/RecordStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/data/DataFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the temporary files of records have in their names.
const std::string kTemporaryMark = std::string("_db") + engine::FileReplacement::kTemporaryMark;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Only the holder of the folder's lock writes there, so when it takes the lock
// any temporary file present was left by a save that did not finish.
void removeLeftTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::strstr(entry->d_name, kTemporaryMark.c_str())) continue;
        const std::string path = folder + entry->d_name;
        if (::unlink(path.c_str()) == 0)
            engine::log("save: removed %s, left by a save that did not finish", path.c_str());
    }
    ::closedir(dir);
}

} // namespace

RecordFile::~RecordFile() = default;

int32_t RecordFile::readInt32()
{
    uint32_t value = 0;
    if (position_ + 4 <= bytes_.size()) {
        const uint8_t* p = bytes_.data() + position_;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    position_ += 4;
    return int32_t(value);
}

uint8_t RecordFile::readByte()
{
    uint8_t value = position_ < bytes_.size() ? bytes_[position_] : 0;
    position_ += 1;
    return value;
}

void RecordFile::skip(size_t bytes) { position_ += bytes; }

void RecordFile::writeInt32(int32_t value)
{
    uint32_t v = uint32_t(value);
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
    bytes_.push_back(uint8_t(v >> 16));
    bytes_.push_back(uint8_t(v >> 24));
}

void RecordFile::writeByte(uint8_t value) { bytes_.push_back(value); }

void RecordFile::writeZeros(size_t bytes) { bytes_.insert(bytes_.end(), bytes, 0); }

bool RecordFile::commit()
{
    if (op_ == RMS_READ) return true;
    if (!replacement_.isOpen()) return false; // already committed or failed
    if (!replacement_.commit(bytes_.data(), bytes_.size())) {
        engine::log("save failed: %s of %s: %s; the previous file is kept", replacement_.failedStep(),
                    replacement_.temporaryPath().c_str(), std::strerror(replacement_.error()));
        return false;
    }
    // The rename itself may not last a power cut; the new file is complete in place.
    if (int error = replacement_.folderSyncError())
        engine::log("save: fsync of the folder of %s failed: %s", path_.c_str(), std::strerror(error));
    return true;
}

std::string RecordStore::recordPath(const char* name)
{
    char suffixed[256];
    std::snprintf(suffixed, sizeof suffixed, "%s_db", name);
    return engine::FileUtils::getInstance().getWritablePath() + suffixed;
}

bool RecordStore::takeOverDataFolder()
{
    if (!DataFolderLock::takeOverIfFree()) return false;
    removeLeftTemporaryFiles(folderOf(recordPath("")));
    return true;
}

void RecordStore::setTemporaryNameSourceForTests(std::function<std::string()> suffixes)
{
    engine::FileReplacement::setSuffixSourceForTests(std::move(suffixes));
}

std::unique_ptr<RecordFile> RecordStore::openRecordStore(const char* name, RMS_Operator op, size_t maxBytes)
{
    std::unique_ptr<RecordFile> record(new RecordFile());
    record->op_ = op;
    record->path_ = recordPath(name);

    // Taken by the first open, read or write: in the game, the load at launch.
    const std::string folder = folderOf(record->path_);
    bool newlyTaken = false;
    DataFolderLock::State lock = DataFolderLock::lockFolder(folder, &newlyTaken);
    if (newlyTaken) removeLeftTemporaryFiles(folder);

    if (op == RMS_WRITE) {
        lock = DataFolderLock::confirmForSaving(folder);
        if (lock == DataFolderLock::State::HeldByAnotherCopy) {
            engine::log("save: not saving %s: another running copy of the game holds the data folder",
                        record->path_.c_str());
            return nullptr;
        }
        if (lock != DataFolderLock::State::Held) {
            engine::log("save: not saving %s: the data folder is not locked", record->path_.c_str());
            return nullptr;
        }
        if (!record->replacement_.begin(record->path_)) {
            engine::log("save: cannot create %s: %s", record->replacement_.temporaryPath().c_str(),
                        std::strerror(errno));
            return nullptr;
        }
        return record;
    }

    // Non-blocking, so that a pipe put in the file's place cannot stall the
    // launch; a regular file reads the same either way. A symlink in its
    // place is not followed: the game reads and writes only its own files.
    int fd = ::open(record->path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP)
            engine::log("save: %s is a symlink; it is not followed and reads as no file",
                        record->path_.c_str());
        else if (errno != ENOENT)
            engine::log("save: cannot open %s: %s", record->path_.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("save: cannot read %s: not a regular file", record->path_.c_str());
        ::close(fd);
        return nullptr;
    }
    record->fileSize_ = size_t(info.st_size);
    record->bytes_.resize(std::min(maxBytes, record->fileSize_));
    size_t filled = 0;
    while (filled < record->bytes_.size()) {
        ssize_t n = ::read(fd, record->bytes_.data() + filled, record->bytes_.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // end of file, or an error: what was read counts
        filled += size_t(n);
    }
    ::close(fd);
    record->bytes_.resize(filled);
    return record;
}
