// The data folder's lock while the game runs: what may happen to the folder
// and its lock file between two saves, and which of those means that another
// copy of the game now owns the folder.
#include "DataTestSupport.h"
#include "game/data/DataFolderLock.h"

#include <functional>

namespace {

namespace fs = std::filesystem;
using FolderLockTest = DataTest;

// A missing file and an empty one both give an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(FolderLockTest, TheHolderSavesOnUnlessAnotherCopyHasTakenTheFolder)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& folder, const std::string& lockFile)> disturb;
        bool keepsSaving;
    };
    // A lock file that is gone or replaced is simply made again, because neither shows another
    // owner. A foreign mark, or another folder under the same path, ends saving for this copy.
    const std::vector<Case> cases = {
        {"the lock file removed",
         [](const std::string&, const std::string& lockFile) { fs::remove(lockFile); }, true},
        {"a symlink put in the lock file's place",
         [](const std::string&, const std::string& lockFile) {
             fs::remove(lockFile);
             fs::create_symlink("/dev/null", lockFile);
         },
         true},
        // What a copy that reaches the same files through another view does:
        // its lock is not seen here, only the mark it writes.
        {"another copy's mark in the lock file",
         [](const std::string&, const std::string& lockFile) {
             // The temporary stream closes at the end of the statement, so the mark is on disk
             // before the next save looks for it.
             std::ofstream(lockFile, std::ios::trunc) << "4242 0123456789abcdef\n";
         },
         false},
        {"the folder moved away and a new one made in its place",
         [](const std::string& folder, const std::string&) {
             // The path ends in a slash, which has to go before a suffix can name a sibling
             // folder.
             const std::string bare = folder.substr(0, folder.size() - 1);
             fs::rename(bare, bare + "-moved");
             fs::create_directory(bare);
         },
         false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each case has its own folder, so a lock lost in one does not affect the next.
        const std::string folder = folder_ + "/case" + std::to_string(i) + "/";
        const std::string lockFile = folder + DataFolderLock::kLockFileName;
        fs::create_directories(folder);
        engine::FileUtils::getInstance().setWritablePath(folder);
        // The store is loaded again after the path has changed, so that it works in the new
        // folder.
        relaunch();
        uiData::curCoin = 40;
        ASSERT_TRUE(uiRms::writeRMS()) << c.what;
        c.disturb(folder, lockFile);
        // Cleared so that a message found below comes from the save after the disturbance.
        logLines_.clear();
        uiData::curCoin = 60;
        EXPECT_EQ(uiRms::writeRMS(), c.keepsSaving) << c.what;
        EXPECT_EQ(DataFolderLock::keptOutByAnotherCopy(), !c.keepsSaving) << c.what;
        EXPECT_EQ(uiData::curCoin, 60) << c.what << ": the progress stays in memory";
        if (c.keepsSaving) {
            EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 60) << c.what;
            // symlink_status does not follow links, so a symlink still in place would fail here
            // instead of passing for its target.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile)))
                << c.what << ": the lock file is back";
        } else {
            EXPECT_TRUE(logged("save: this copy no longer holds the data folder " + folder)) << c.what;
            EXPECT_FALSE(uiRms::writeRMS()) << c.what << ": nor any later save";
            // After the folder was moved, the new one holds no save. Where the save is still
            // present, it must keep the 40 written before the lock was lost.
            if (fs::exists(savePath())) {
                EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 40) << c.what;
            }
        }
    }
}

TEST_F(FolderLockTest, TheFolderIsTakenBackWhenTheCopyThatMarkedItHasEnded)
{
    const std::string lockFile = folder_ + "/" + DataFolderLock::kLockFileName;
    uiData::curCoin = 40;
    ASSERT_TRUE(uiRms::writeRMS());

    // The other copy starts through another view, marks the folder and saves.
    std::ofstream(lockFile, std::ios::trunc) << "4242 0123456789abcdef\n";
    // Progress that never reaches the file; taking the folder back replaces it.
    uiData::curCoin = 95;
    std::vector<uint8_t> theirs = saveBytes();
    putWord(theirs, save_layout::kCurCoin, 300);
    writeSaveBytes(theirs);
    // The refused save must leave the other copy's 300 in the file.
    EXPECT_FALSE(uiRms::writeRMS());
    EXPECT_FALSE(uiRms::retakeDataFolder()) << "its mark is still there";
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 300);

    // It ends, and clears its mark.
    std::ofstream(lockFile, std::ios::trunc).close();
    // Cleared so that the message checked below belongs to the successful retake.
    logLines_.clear();
    EXPECT_TRUE(uiRms::retakeDataFolder());
    EXPECT_TRUE(logged("takes it and reads the save again"));
    EXPECT_FALSE(DataFolderLock::keptOutByAnotherCopy());
    // Retaking reads the file again, so 300 replaces the 95 in memory. Keeping 95 would let the
    // next save overwrite what the other copy had stored.
    EXPECT_EQ(uiData::curCoin, 300) << "the other copy's progress comes first";
    EXPECT_NE(fileText(lockFile), "") << "the lock file holds this copy's mark again";
    uiData::curCoin = 310;
    EXPECT_TRUE(uiRms::writeRMS());
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kCurCoin), 310);
    // False therefore has two meanings, still kept out or already the holder; keptOutByAnotherCopy
    // tells them apart.
    EXPECT_FALSE(uiRms::retakeDataFolder()) << "nothing to take when the folder is held";
}

} // namespace
