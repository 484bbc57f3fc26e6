#pragma once
// Named records in the writable folder. A record opened for reading holds the
// file's first bytes in memory; one opened for writing collects the bytes and
// replaces the file only when commit() succeeds: the bytes go to a temporary
// file in the same folder, which is flushed, fsync'ed and renamed over the
// old one. An interrupted or failed save therefore leaves the old file whole.
//
// The temporary file has a name of its own for every save ("<record>_db.tmp-"
// followed by the process id and random letters), created exclusively and
// never through a symlink, so no other writer can empty it or point it
// elsewhere. Only the copy of the game that holds the data folder's lock
// (DataFolderLock.h) opens records for writing; when it takes the lock it
// removes temporary files that a killed save left behind.
#include "engine/platform/FileReplacement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum RMS_Operator { RMS_READ = 0, RMS_WRITE = 1 };

class RecordFile {
public:
    ~RecordFile(); // an uncommitted write removes its temporary file

    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Reading. A value that the file does not wholly cover reads as 0; the
    // position moves on either way.
    int32_t readInt32();
    uint8_t readByte();
    void skip(size_t bytes);
    size_t size() const { return bytes_.size(); }
    // The length of the file on disk, which may exceed what was read.
    size_t fileSize() const { return fileSize_; }

    // Writing, little-endian.
    void writeInt32(int32_t value);
    void writeByte(uint8_t value);
    void writeZeros(size_t bytes);
    // The bytes read, or those waiting for commit().
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Writing: puts the bytes in place atomically; false (old file kept, reason
    // logged) when any step fails. Reading: nothing to do, true.
    bool commit();

private:
    friend class RecordStore;
    RecordFile() = default;

    RMS_Operator op_ = RMS_READ;
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    size_t fileSize_ = 0;
    std::string path_;
    engine::FileReplacement replacement_; // writing: the temporary file, from the open to commit()
};

class RecordStore {
public:
    // The writable folder followed by name and "_db".
    static std::string recordPath(const char* name);
    // Reading reads at most maxBytes of the file. Returns no record when the
    // file cannot be opened (missing, a symlink, not a regular file, the data folder is
    // locked by another copy of the game, or the temporary file cannot be
    // created); every reason but a missing file is logged with the path.
    static std::unique_ptr<RecordFile> openRecordStore(const char* name, RMS_Operator op,
                                                       size_t maxBytes = 1 << 20);

    // For a copy of the game kept out of the data folder by another one: takes
    // the folder once the other copy has gone (DataFolderLock::takeOverIfFree).
    // True when it was taken; the records must then be read again.
    static bool takeOverDataFolder();

    // Replaces the random part of temporary names (engine::FileReplacement's,
    // which the catalogue's caches use too), so that a test can plant files at
    // the names a save will try. An empty function restores it.
    static void setTemporaryNameSourceForTests(std::function<std::string()> suffixes);
};
