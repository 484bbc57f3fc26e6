#pragma once
// A file replaced whole or not at all. The new bytes go to a temporary file
// beside it, "<path>.tmp-<suffix>", created exclusively and never through a
// symlink, so that no other writer can empty it or point it elsewhere; the
// file is written, fsync'ed, closed and renamed over the old one, and then the
// folder is fsync'ed so that the rename lasts. A replacement that fails or is
// given up removes its temporary file: the old file stays whole.
//
//     engine::FileReplacement replacement;
//     if (!replacement.begin(path)) ...                 // errno says why
//     if (!replacement.commit(bytes.data(), bytes.size())) ...  // failedStep(), error()
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class FileReplacement {
public:
    static constexpr const char* kTemporaryMark = ".tmp-";

    FileReplacement() = default;
    ~FileReplacement(); // an uncommitted temporary file is removed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file for `path`, drawing new suffixes while a name
    // is taken. False, with errno set, when it cannot be created.
    bool begin(const std::string& path);
    // Between a successful begin() and commit().
    bool isOpen() const { return fd_ >= 0; }
    // Puts the bytes in place. False when a step fails or nothing was begun:
    // failedStep() names the step ("write", "fsync", "close", "rename") and
    // error() is its errno; the temporary file is gone either way.
    bool commit(const uint8_t* data, size_t size);

    const std::string& temporaryPath() const { return temporaryPath_; }
    const char* failedStep() const { return failedStep_; }
    int error() const { return error_; }
    // The errno of the folder's fsync after the rename, or 0; the new file is
    // in place either way.
    int folderSyncError() const { return folderSyncError_; }

    // "<pid>-<8 random letters>": what keeps two processes, and two writes of
    // one process, apart.
    static std::string nextSuffix();
    // Replaces the suffixes, so that a test can plant files at the names a
    // replacement will try. An empty function restores them.
    static void setSuffixSourceForTests(std::function<std::string()> suffixes);

private:
    std::string path_, temporaryPath_;
    int fd_ = -1;
    const char* failedStep_ = nullptr;
    int error_ = 0;
    int folderSyncError_ = 0;
};

} // namespace engine
