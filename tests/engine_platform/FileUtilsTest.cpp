/*
 * Checks how the shared FileUtils instance turns names into paths, reads files and chooses the
 * writable folder. Names are looked up through the search paths in order and then in the asset
 * root, while absolute names bypass both. The fixture builds a small tree in which the same file
 * name exists in several folders with different content, so the text read back tells which folder
 * won. Because the instance is shared by the whole process, it is reset before and after each
 * test. Tests of the default writable folder also change environment variables, which a scoped
 * helper restores.
 */
#include "TempFolder.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

using engine::FileUtils;

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // A null value clears the variable. The name is kept as a pointer, not copied, so it must
    // outlive this object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied into a string before the change, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        // The optional keeps "was not set" apart from "was set to nothing": the first is unset
        // again, the second gets its empty value back.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Follows symbolic links, and answers false for a path that does not exist.
bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// TearDown runs before the members are destroyed, so the shared instance drops its asset root
// before the temporary folder is deleted.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the new root is set, as it would wipe that too; it also clears search
        // paths left by code that ran earlier in the process.
        files().reset();
        tmp.write("root.txt", "at the root");
        tmp.write("shared.txt", "root copy");
        tmp.write("a/shared.txt", "a copy");
        tmp.write("b/shared.txt", "b copy");
        tmp.write("b/only-b.txt", "b only");
        files().setAssetRoot(tmp.path());
    }
    void TearDown() override { files().reset(); }

    static FileUtils& files() { return FileUtils::getInstance(); }

    TempFolder tmp;
};

} // namespace

TEST_F(FileUtilsTest, AppendedSearchPathsAreTriedInOrderThenTheAssetRoot)
{
    files().addSearchPath("a");
    files().addSearchPath("b");
    EXPECT_EQ(files().fullPathForFilename("shared.txt"), tmp.path() + "a/shared.txt");
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "a copy");
    // Not present in a, so the second path is reached; root.txt below is in neither and falls
    // through to the asset root.
    EXPECT_EQ(files().fullPathForFilename("only-b.txt"), tmp.path() + "b/only-b.txt");
    EXPECT_EQ(files().fullPathForFilename("root.txt"), tmp.path() + "root.txt");
}

TEST_F(FileUtilsTest, SearchPathInFrontWinsOverEarlierOnes)
{
    files().addSearchPath("a");
    files().addSearchPath("b", true);
    ASSERT_EQ(files().getSearchPaths().size(), 2u);
    // Paths are stored with a trailing slash, whichever way they were given.
    EXPECT_EQ(files().getSearchPaths().front(), "b/");
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "b copy");
}

TEST_F(FileUtilsTest, AddingAPathTwiceKeepsOneEntryAndFrontMovesIt)
{
    files().addSearchPath("a");
    files().addSearchPath("b");
    // Equal to the first entry once the slash is added. Adding it again at the back leaves the
    // order as it was, whereas the front flag below moves the existing entry.
    files().addSearchPath("a/");
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"a/", "b/"}));
    files().addSearchPath("b", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"b/", "a/"}));
}

TEST_F(FileUtilsTest, WithoutSearchPathsTheAssetRootIsUsed)
{
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "root copy");
    // A name may carry folders of its own; they are simply joined to the root.
    EXPECT_EQ(files().getStringFromFile("a/shared.txt"), "a copy");
    EXPECT_EQ(files().getAssetRoot(), tmp.path());
}

TEST_F(FileUtilsTest, AssetRootGetsATrailingSlash)
{
    std::string root = tmp.path();
    // Drops the slash that the temporary folder's path ends with, so that setAssetRoot has to add
    // it.
    root.pop_back();
    files().setAssetRoot(root);
    EXPECT_EQ(files().getAssetRoot(), tmp.path());
    EXPECT_TRUE(files().isFileExist("root.txt"));
}

TEST_F(FileUtilsTest, RelativeSearchPathsAreTakenFromTheAssetRootAbsoluteOnesAsTheyAre)
{
    TempFolder other;
    other.write("shared.txt", "elsewhere");
    files().addSearchPath(other.path());
    files().addSearchPath("a");
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "elsewhere");
    // Replaces the whole list instead of extending it, so b now comes before the other folder, and
    // its copy wins although the same absolute path is still listed.
    files().setSearchPaths({"b", other.path()});
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "b copy");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre)
{
    TempFolder other;
    const std::string path = other.write("x.bin", "xyz");
    files().addSearchPath("a");
    EXPECT_EQ(files().fullPathForFilename(path), path);
    EXPECT_EQ(files().getStringFromFile(path), "xyz");
    // An absolute name that does not exist gives an empty path, just as an unknown relative name
    // does.
    EXPECT_EQ(files().fullPathForFilename(other.path() + "missing"), "");
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResults)
{
    files().addSearchPath("a");
    EXPECT_EQ(files().fullPathForFilename("nothing-here.txt"), "");
    EXPECT_FALSE(files().isFileExist("nothing-here.txt"));
    EXPECT_EQ(files().getStringFromFile("nothing-here.txt"), "");
    EXPECT_TRUE(files().getDataFromFile("nothing-here.txt").empty());
    // The optional is what separates a missing file from an empty one; the string and data readers
    // above give an empty result for both.
    EXPECT_FALSE(files().readFile("nothing-here.txt").has_value());
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, AFolderIsNotAFileAndReadingItIsHarmless)
{
    // On Linux a folder can be opened for reading and fails only at the read itself, so a
    // successful open does not prove that there is a file.
    EXPECT_FALSE(files().isFileExist("a"));
    EXPECT_FALSE(files().readFile("a").has_value());
    EXPECT_EQ(files().getStringFromFile("a"), "");
    EXPECT_FALSE(files().readFile(tmp.path()).has_value());
    EXPECT_TRUE(files().getDataFromFile(tmp.path() + "b").empty());
}

TEST_F(FileUtilsTest, EmptyFileReadsAsPresentButEmpty)
{
    tmp.write("empty.txt", "");
    // The counterpart of the missing file: the optional holds a value, and that value has no
    // bytes.
    auto data = files().readFile("empty.txt");
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(files().isFileExist("empty.txt"));
}

TEST_F(FileUtilsTest, ReadsAreByteExact)
{
    // The explicit length of 9 is needed because the first byte is NUL, which would otherwise end
    // the string at once. The carriage return, newline and 0x1a are bytes that text-mode reading
    // may alter on some platforms.
    std::string bytes("\x00\xff\r\n\xce\xb4\xd5\xd2\x1a", 9);
    std::string big(300000, '\0');
    // The i / 251 term stops the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is 1792 + 1 = 1793, which narrows to 1. A block read twice or out of place would therefore
    // show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    tmp.write("bytes.bin", bytes);
    tmp.write("big.bin", big);
    EXPECT_EQ(files().getStringFromFile("bytes.bin"), bytes);
    std::vector<uint8_t> data = files().getDataFromFile("big.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), big);
}

TEST_F(FileUtilsTest, ResetForgetsRootAndPaths)
{
    files().addSearchPath("a");
    files().reset();
    EXPECT_TRUE(files().getSearchPaths().empty());
    EXPECT_EQ(files().getAssetRoot(), "");
    // The file is still on disk; only the root that led to it has been forgotten.
    EXPECT_FALSE(files().isFileExist("root.txt"));
}

TEST_F(FileUtilsTest, SetWritablePathCreatesTheFolderAndEndsWithSlash)
{
    // Neither save nor deeper exists yet, so the whole chain of folders has to be made.
    const std::string folder = tmp.path() + "save/deeper";
    files().setWritablePath(folder);
    EXPECT_EQ(files().getWritablePath(), folder + "/");
    EXPECT_TRUE(isFolder(folder));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome)
{
    ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() + "xdg").c_str());
    // Asking for the path is enough to create the folder, as the last check shows. The variable
    // must be set before this call, which works out the default.
    const std::string path = files().getWritablePath();
    EXPECT_EQ(path, tmp.path() + "xdg/diffcase/");
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(isFolder(path));
}

TEST_F(FileUtilsTest, DefaultWritablePathFallsBackToHome)
{
    // XDG_DATA_HOME has to be cleared first, because it would take precedence over HOME.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (tmp.path() + "home").c_str());
    const std::string path = files().getWritablePath();
    EXPECT_EQ(path, tmp.path() + "home/.local/share/diffcase/");
    EXPECT_TRUE(isFolder(path));
}

TEST_F(FileUtilsTest, RelativeXdgDataHomeIsIgnored)
{
    // The value does not start with a slash, so it is passed over and the HOME fallback is used,
    // instead of a folder that depends on the working directory.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    ScopedEnv home("HOME", (tmp.path() + "home2").c_str());
    EXPECT_EQ(files().getWritablePath(), tmp.path() + "home2/.local/share/diffcase/");
}

TEST_F(FileUtilsTest, WritablePathIsNotASearchPath)
{
    files().setWritablePath(tmp.path() + "data");
    // The file lies under the asset root, in data, yet its bare name is not found: lookup does not
    // search subfolders, and setting the writable path adds no search path.
    const std::string saved = tmp.write("data/save.bin", "s");
    EXPECT_FALSE(files().isFileExist("save.bin"));
    EXPECT_TRUE(files().isFileExist(files().getWritablePath() + "save.bin"));
    EXPECT_EQ(files().fullPathForFilename(files().getWritablePath() + "save.bin"), saved);
}
