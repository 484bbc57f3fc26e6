// A file replaced whole or not at all through its own temporary file.
#include "engine/platform/FileReplacement.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

using engine::FileReplacement;

namespace {

// A missing or unreadable file reads as an empty string here, because a stream that failed to open
// yields nothing. An empty result therefore does not tell an absent file from an empty one.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct entries and does not descend, so a folder with a file inside it counts as one.
size_t entriesIn(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

bool commitText(FileReplacement& replacement, const std::string& text)
{
    return replacement.commit(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Scripts the suffixes tried for temporary names. The source is set through a static call and so
// outlives any single replacement; the destructor passes an empty function, or later tests would
// go on drawing scripted names.
struct SuffixesForTest {
    explicit SuffixesForTest(std::vector<std::string> names)
    {
        // The names are copied into the lambda and the position lives in it, which is why it is
        // mutable. Once the list is used up, every call answers "free".
        FileReplacement::setSuffixSourceForTests([names, next = size_t(0)]() mutable {
            return next < names.size() ? names[next++] : std::string("free");
        });
    }
    ~SuffixesForTest() { FileReplacement::setSuffixSourceForTests({}); }
};

} // namespace

TEST(FileReplacement, ReplacesTheFileWholeAndLeavesNothingBeside)
{
    TempFolder folder;
    const std::string path = folder.write("record", "old bytes");
    FileReplacement replacement;
    ASSERT_TRUE(replacement.begin(path));
    // rfind with position 0 can match at the start only, so this is a prefix test. The prefix
    // contains the target's full path, which puts the temporary file in the same folder, where a
    // rename stays on one filesystem.
    EXPECT_EQ(replacement.temporaryPath().rfind(path + ".tmp-", 0), 0u) << replacement.temporaryPath();
    EXPECT_EQ(contentOf(path), "old bytes") << "nothing changes before the commit";
    ASSERT_TRUE(commitText(replacement, "new"));
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
    EXPECT_FALSE(replacement.isOpen());
    // A second commit has nothing to put in place.
    EXPECT_FALSE(commitText(replacement, "again"));
    EXPECT_EQ(contentOf(path), "new");
}

TEST(FileReplacement, OneGivenUpOrFailedKeepsTheOldFileAndRemovesItsTemporaryFile)
{
    TempFolder folder;
    const std::string path = folder.write("record", "old bytes");
    {
        // Begun but not committed: the record and the temporary file make two entries, and leaving
        // the scope must bring the count back to one.
        FileReplacement abandoned;
        ASSERT_TRUE(abandoned.begin(path));
        EXPECT_EQ(entriesIn(folder.path()), 2u);
    }
    EXPECT_EQ(contentOf(path), "old bytes");
    EXPECT_EQ(entriesIn(folder.path()), 1u);

    // The rename fails when a folder stands at the target's name.
    const std::string taken = folder.mkdir("taken");
    folder.write("taken/inside", "x");
    FileReplacement blocked;
    // Beginning succeeds because only the temporary name has to be free; the folder gets in the
    // way at the last step, when a plain file cannot be renamed over it.
    ASSERT_TRUE(blocked.begin(taken));
    EXPECT_FALSE(commitText(blocked, "new"));
    EXPECT_STREQ(blocked.failedStep(), "rename");
    EXPECT_NE(blocked.error(), 0);
    EXPECT_EQ(entriesIn(folder.path()), 2u) << "the record and the folder, no temporary file";
}

TEST(FileReplacement, NamesThatAreTakenAreSkippedAndLeftAlone)
{
    TempFolder folder;
    const std::string path = folder.write("record", "old bytes");
    const std::string victim = folder.write("victim", "keep me");
    // A link at a temporary name is the dangerous case: opening it in the ordinary way would
    // follow it and overwrite the victim's content.
    std::filesystem::create_symlink(victim, path + ".tmp-link");
    folder.write("record.tmp-file", "another writer's");
    SuffixesForTest suffixes({"link", "file"});

    // Tries link, then file, both taken, and lands on the fallback name free.
    FileReplacement replacement;
    ASSERT_TRUE(replacement.begin(path));
    EXPECT_EQ(replacement.temporaryPath(), path + ".tmp-free");
    ASSERT_TRUE(commitText(replacement, "new"));
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(contentOf(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp-link"));
    EXPECT_EQ(contentOf(path + ".tmp-file"), "another writer's");
}

TEST(FileReplacement, SuffixesKeepProcessesAndWritesApart)
{
    const std::string first = FileReplacement::nextSuffix(), second = FileReplacement::nextSuffix();
    // With a process id of 4321 the prefix is "4321-", and the whole suffix is 5 + 8 = 13
    // characters long.
    const std::string pid = std::to_string(::getpid()) + "-";
    EXPECT_EQ(first.rfind(pid, 0), 0u) << first;
    EXPECT_EQ(first.size(), pid.size() + 8);
    EXPECT_NE(first, second);
}
