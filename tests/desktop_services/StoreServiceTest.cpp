// The desktop store service as the game reaches it: the device id kept in
// the data folder, the network switch, and store pages handed on only as web
// addresses.
#include "tests/desktop_services/ServicesTestSupport.h"

#include "game/ads/JniMethods.h"
#include "hosts/shared/services/DesktopServices.h"

#include <fstream>
#include <set>

namespace {

using namespace diffcase::services;

// Returns the bytes as they are, final newline included; a file that cannot be opened gives an
// empty string, which then fails the comparison with an id.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Registers the services over the fixture's data folder and records addresses in opened instead of
// launching a browser. Calling start again on the same folder stands for another launch of the
// host.
class StoreServiceTest : public ServicesTest {
protected:
    const DesktopServices& start(bool offline = false)
    {
        DesktopServicesOptions options;
        options.dataDir = dataDir;
        options.offline = offline;
        options.openAddress = [this](const std::string& address) { opened.push_back(address); };
        return registerDesktopServices(options);
    }
    std::filesystem::path idFile() const
    {
        return std::filesystem::path(dataDir) / StoreService::kDeviceIdFile;
    }

    std::vector<std::string> opened;
};

TEST_F(StoreServiceTest, TheDeviceIdIsARandomUuidKeptAcrossLaunches)
{
    start();
    const std::string id = JniMethods::QMCpiGetUUID();
    EXPECT_TRUE(isUuid(id)) << id;
    // In the 8-4-4-4-12 layout the third group starts at index 8+1+4+1 = 14 and the fourth at
    // 14+4+1 = 19; their first digits carry the version and the variant.
    EXPECT_EQ(id[14], '4') << "version 4";
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << "RFC 4122 variant";
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), id);
    EXPECT_EQ(readFile(idFile()), id + "\n");

    // A new registration has to find the id in the file, so this checks the reading side as well
    // as the writing.
    start(); // the next launch
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), id);

    std::filesystem::remove_all(dataDir);
    start(); // a fresh data folder: a new device
    const std::string other = JniMethods::QMCpiGetUUID();
    EXPECT_TRUE(isUuid(other));
    EXPECT_NE(other, id);
}

TEST_F(StoreServiceTest, AnIdFileThatHoldsNoUuidIsReplaced)
{
    // An empty file, plain text, 4096 bytes that are no text, and a UUID whose last group has 11
    // digits instead of 12: near misses must be replaced like obvious rubbish.
    for (const std::string& content :
         {std::string(""), std::string("not-a-uuid\n"), std::string(4096, '\xFF'),
          std::string("0f8c2a1e-5b7d-4c3a-9e21-6d4b8f0a7c5")}) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(idFile(), std::ios::trunc) << content;
        start();
        const std::string id = JniMethods::QMCpiGetUUID();
        EXPECT_TRUE(isUuid(id)) << id;
        EXPECT_EQ(readFile(idFile()), id + "\n");
    }
}

// The id file is written through a temporary file of its own: a symlink
// planted at the old fixed temporary name is neither followed nor kept.
TEST_F(StoreServiceTest, TheIdIsWrittenWithoutFollowingASymlinkAtItsTemporaryName)
{
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path victim = std::filesystem::path(dataDir) / "victim";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, idFile().string() + ".tmp");
    start();
    const std::string id = JniMethods::QMCpiGetUUID();
    EXPECT_TRUE(isUuid(id)) << id;
    EXPECT_EQ(readFile(victim), "keep me");
    // Moving the planted link into place would leave the id file pointing at the victim, and
    // reading it would still seem to work; hence the check on the file's own type.
    EXPECT_FALSE(std::filesystem::is_symlink(idFile()));
    EXPECT_EQ(readFile(idFile()), id + "\n");
}

TEST_F(StoreServiceTest, ADataFolderThatCannotBeWrittenStillGivesOneIdPerRun)
{
    std::ofstream(std::filesystem::path(dataDir) / "file") << "x";
    DesktopServicesOptions options;
    // The path runs through a regular file, so creating the folder fails for any user, even one
    // whom permission bits would not stop.
    options.dataDir = dataDir + "/file/below";
    registerDesktopServices(options);
    const std::string id = JniMethods::QMCpiGetUUID();
    EXPECT_TRUE(isUuid(id));
    // Nothing could be saved, so the second answer can only match if the id is held in memory for
    // the run.
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), id);
    EXPECT_TRUE(logged("could not keep the device id"));
}

TEST_F(StoreServiceTest, WithoutADataFolderTheIdGoesToTheWritableFolder)
{
    // Pointing the writable folder at the test's own keeps idFile valid for the check below; the
    // FileUtils reset in TearDown undoes it.
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    registerDesktopServices({});
    const std::string id = JniMethods::QMCpiGetUUID();
    EXPECT_EQ(readFile(idFile()), id + "\n");
}

TEST_F(StoreServiceTest, RandomIdsDoNotRepeat)
{
    std::set<std::string> seen;
    // The set drops duplicates, so a single repeat would leave fewer than 1000 entries.
    for (int i = 0; i < 1000; ++i) seen.insert(makeRandomUuid());
    EXPECT_EQ(seen.size(), 1000u);
}

TEST_F(StoreServiceTest, TheNetworkIsUpUnlessTheHostRunsOffline)
{
    start(false);
    EXPECT_TRUE(JniMethods::QMCpiCheckWifiAndGPRS());
    start(true);
    EXPECT_FALSE(JniMethods::QMCpiCheckWifiAndGPRS());
}

TEST_F(StoreServiceTest, OnlyWebAddressesAreHandedOn)
{
    start();
    struct Case {
        std::string address;
        bool handedOn;
    } cases[] = {
        {"https://store.example/apps/details?id=com.example.game", true},
        {"http://store.example/app/42", true},
        {"HTTPS://Store.Example/App", true},
        {"market://details?id=com.example.game", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://store.example/a b", false},
        {"https://store.example/\n--enable-logging", false},
        {" https://store.example/", false},
        {"-https://store.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Both records are emptied so that the checks below see this address alone.
        opened.clear();
        logLines.clear();
        JniMethods::QMCpiOpenMarket(c.address);
        EXPECT_EQ(opened, c.handedOn ? std::vector<std::string>{c.address} : std::vector<std::string>{})
            << c.address;
        // Opened or refused, an address leaves exactly one log line, so the one with a line break
        // in it must not be logged raw.
        ASSERT_EQ(logLines.size(), 1u) << c.address;
        EXPECT_EQ(logLines[0].find('\n'), std::string::npos) << "no line forged in the log";
    }
}

TEST_F(StoreServiceTest, RateUsOpensTheRatingPage)
{
    start();
    JniMethods::QMCpiRateUs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(isWebAddress(opened[0]));
    EXPECT_TRUE(logged("rateUs would open " + opened[0]));
}

TEST_F(StoreServiceTest, CallsAfterTheServicesAreGoneFindNothingAndDoNotCrash)
{
    // Copied out of the services, because the next registration replaces them and the old registry
    // is needed after that.
    auto registry = start().registry;
    // The host is replacing its services: the old registry still answers.
    DesktopServicesOptions options;
    options.dataDir = dataDir;
    registerDesktopServices(options);
    // Puts the old registry back as the backend, so the calls below go to handlers whose services
    // have been replaced. They must answer with an empty id and no network.
    engine::JniBridge::setBackend(registry);
    EXPECT_TRUE(JniMethods::QMCpiGetUUID().empty());
    EXPECT_FALSE(JniMethods::QMCpiCheckWifiAndGPRS());
    JniMethods::QMCpiOpenMarket("https://store.example/");
    // The recorder was given only to the first registration, so an entry here would mean that a
    // call had still reached the replaced service.
    EXPECT_TRUE(opened.empty());
}

} // namespace
