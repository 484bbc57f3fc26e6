// The catalogue against real servers: where the document comes from, what is
// cached, what a bad or slow reply leaves, which pictures are asked for.
#include "game_promo/PromoTestSupport.h"

#include "engine/platform/Image.h"
#include "game/ads/CacheFile.h"

#include <cstring>

using namespace promo_test;

namespace {

// Runs HttpGetAdsData against a local HTTP primary and an HTTPS mirror, and checks which server is
// asked, what reaches the cache and which textures result. Tests first shape the servers' replies
// or the cache files, then call startCatalogue and inspect the catalogue, the request counts and
// the log. Tests that need an earlier good run call fillCache first and start the catalogue a
// second time over the same data folder. Picture files are numbered by an app's place in the
// promotion list, not by its id, so in the sample document 1002 owns icon_0.png and ad_full_0.png.
const std::vector<std::string> kPictureFiles = {
    "icon_0.png",    "icon_1.png",    "icon_2.png",    "icon_3.png",    "icon_4.png",
    "ad_full_0.png", "ad_full_1.png", "ad_full_2.png", "ad_full_3.png", "ad_full_4.png"};

class CatalogueDownloadTest : public PromoTest {
protected:
    void SetUp() override
    {
        PromoTest::SetUp();
        primary = std::make_unique<HttpCatalogue>("http");
        mirror =
            std::make_unique<HttpsCatalogue>("https", certificate().cert.c_str(), certificate().key.c_str());
        // Both servers are created before the first assertion because TearDown runs even after a
        // failed SetUp and dereferences both pointers.
        ASSERT_TRUE(primary->start());
        ASSERT_TRUE(mirror->start());
    }
    void TearDown() override
    {
        primary->stop();
        mirror->stop();
        PromoTest::TearDown();
    }

    // A first run against the primary: the cache then holds the sample catalogue.
    void fillCache()
    {
        // The servers chosen here stay in force after the helper returns, so a test may change a
        // reply and start again without another useServers.
        useServers(primary->base(), mirror->base());
        HttpGetAdsData* catalogue = startCatalogue();
        ASSERT_EQ(catalogue->configVersion, 3);
        for (const auto& file : kPictureFiles) ASSERT_TRUE(cacheExists(file)) << file;
    }

    std::unique_ptr<HttpCatalogue> primary;
    std::unique_ptr<HttpsCatalogue> mirror;
};

// One mix of reachable servers and cache contents, with the state expected after startCatalogue.
// Version 0 stands for a run that obtained no catalogue at all.
struct SourceCase {
    const char* name;
    bool primaryUp;
    bool mirrorUp;
    bool withCache;
    int version;        // configVersion afterwards
    bool promotion;     // checkCpiShowFull
    int mirrorRequests; // of the document
};

class DocumentSourceTest : public CatalogueDownloadTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(DocumentSourceTest, TheCatalogueComesFromTheFirstServerThatAnswersOrFromTheCache)
{
    const SourceCase& c = GetParam();
    if (c.withCache) fillCache();
    const std::string down = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    const std::string downTls = "https://127.0.0.1:" + std::to_string(closedPort()) + "/";
    // The mirror is counted as a difference, so requests made while the cache was being filled
    // cannot distort the result.
    const int mirrorBefore = mirror->requestsFor("/config/config_1001.json");
    useServers(c.primaryUp ? primary->base() : down, c.mirrorUp ? mirror->base() : downTls);

    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->configVersion, c.version);
    EXPECT_EQ(catalogue->checkCpiShowFull(), c.promotion);
    EXPECT_EQ(mirror->requestsFor("/config/config_1001.json") - mirrorBefore, c.mirrorRequests);
    // With neither server nor cache there is no document, so the checks below on ids and textures
    // have nothing to look at. The run must not leave a cached document behind either.
    if (c.version == 0) {
        EXPECT_FALSE(cacheExists("config_1001.json"));
        return;
    }
    // The document's list starts with a 0 before the ids; that entry must not show up among the
    // promoted apps.
    EXPECT_EQ(catalogue->promoAppIds, (std::vector<int32_t>{1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(catalogue->moreGameAppIds, (std::vector<int32_t>{1004, 1002, 1006}));
    // Reads a setting out of the document, which shows that the fallback paths deliver the whole
    // catalogue and not just its version and app lists.
    EXPECT_EQ(catalogue->getRemoteConfigInt(0), 30);
    for (int id : catalogue->promoAppIds) {
        EXPECT_NE(catalogue->getTextureIcon(id), nullptr) << id;
        EXPECT_NE(catalogue->getTextureFull(id), nullptr) << id;
    }
    EXPECT_TRUE(cacheExists("config_1001.json"));
    for (const auto& file : kPictureFiles) EXPECT_TRUE(cacheExists(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Sources, DocumentSourceTest,
                         testing::Values(SourceCase{"PrimaryUp", true, true, false, 3, true, 0},
                                         SourceCase{"PrimaryDownMirrorUp", false, true, false, 3, true, 1},
                                         SourceCase{"BothDownWithCache", false, false, true, 3, true, 0},
                                         SourceCase{"BothDownWithoutCache", false, false, false, 0, false,
                                                    0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CatalogueDownloadTest, ThePicturesComeOverHttpsFromTheMirrorTrustedThroughItsCaFile)
{
    useServers("http://127.0.0.1:" + std::to_string(closedPort()) + "/", mirror->base());
    HttpGetAdsData* catalogue = startCatalogue();
    ASSERT_EQ(catalogue->configVersion, 3);
    // Five apps with an icon and a full picture each make 10 requests. The primary address is dead
    // and no cache was filled, so document and pictures can come only from the mirror.
    EXPECT_EQ(mirror->pictureRequests(), 10);
    EXPECT_NE(catalogue->getTextureFull(1006), nullptr);
}

struct BadReplyCase {
    const char* name;
    std::string body; // filled below for the huge one
};

// Each case starts from a good cache and then serves the same unusable body from both servers, so
// the old catalogue can survive only through the cache.
class BadDocumentTest : public CatalogueDownloadTest, public testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadDocumentTest, AReplyThatCannotBeUsedLeavesTheGoodCacheAndItsCatalogue)
{
    fillCache();
    const std::string goodCache = cacheFile("config_1001.json");
    std::string body = GetParam().body;
    // The bound belongs to the fixture's settings, which do not exist yet when the parameter list
    // is built, so the body is made here. An empty body in the table is the marker for it. With
    // its two brackets the reply exceeds the bound by 1002 bytes.
    if (body.empty()) body = "[" + std::string(settings.maxDocumentBytes + 1000, ' ') + "]"; // over the bound
    primary->setBody("/config/config_1001.json", body);
    mirror->setBody("/config/config_1001.json", body); // an oversized reply fails, so the mirror is asked too

    HttpGetAdsData* catalogue = startCatalogue();
    // Compares the whole content, so even a cache rewritten with a different document of version 3
    // would fail.
    EXPECT_EQ(cacheFile("config_1001.json"), goodCache);
    EXPECT_EQ(catalogue->configVersion, 3);
    EXPECT_EQ(catalogue->promoAppIds.size(), 5u);
    EXPECT_TRUE(catalogue->checkCpiShowFull());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadDocumentTest,
    testing::Values(BadReplyCase{"NotJson", "<html>maintenance</html>"},
                    BadReplyCase{"WrongShape", R"(["x", [4, 0, 1], [0, 1002], [0], [1002]])"},
                    // Within the size bound, nested deeper than a recursive reader's stack.
                    BadReplyCase{"DeeplyNested", std::string(250000, '[')}, BadReplyCase{"Huge", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CatalogueDownloadTest, AStallingPrimaryIsGivenUpAtTheTimeoutAndTheMirrorAnswers)
{
    primary->stall("/config/config_1001.json");
    useServers(primary->base(), mirror->base());
    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->configVersion, 3);
    // The cache was never filled here, so the count needs no earlier value to subtract, and
    // version 3 proves that the mirror's reply was used.
    EXPECT_EQ(mirror->requestsFor("/config/config_1001.json"), 1);
    EXPECT_TRUE(logged("failed")) << "the timeout is logged";
}

TEST_F(CatalogueDownloadTest, APictureThatIsNotAPngOrClaimsAnAbsurdSizeIsRefusedAndNotCached)
{
    primary->setBody("/promo/full_1003.png", "GIF89a not a png at all");
    // A PNG header claiming 100000 x 100000 pixels, followed by nothing.
    // (signature, chunk length, "IHDR", width, height, depth, colour type, three zero bytes, a CRC)
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\0\0\0\0", 33);
    // The string above is built with an explicit length because it holds zero bytes; without the
    // 33 it would end at the first of them.
    primary->setBody("/promo/icon_1004.png", huge);
    useServers(primary->base(), mirror->base());

    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->getTextureFull(1003), nullptr);
    // 1003 stands at place 1 and 1004 at place 2, hence ad_full_1.png here and icon_2.png below.
    EXPECT_FALSE(cacheExists("ad_full_1.png"));
    EXPECT_EQ(catalogue->getTextureIcon(1004), nullptr);
    EXPECT_FALSE(cacheExists("icon_2.png"));
    EXPECT_TRUE(logged("100000x100000 is refused"));
    // One refused picture must not stop the others: the full picture of 1002 still loads and is
    // cached.
    EXPECT_NE(catalogue->getTextureFull(1002), nullptr);
    EXPECT_TRUE(cacheExists("ad_full_0.png"));
}

// The new version expects all 10 pictures to be requested again. The same version expects 2
// requests, although only one file was removed.
struct RefreshCase {
    const char* name;
    int version;         // of the second document
    int pictureRequests; // in the second run
};

class PictureRefreshTest : public CatalogueDownloadTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(PictureRefreshTest, ANewVersionAsksForEveryPictureTheSameVersionOnlyForTheMissingOnes)
{
    fillCache();
    std::filesystem::remove(dataFolder + "/ad_full_3.png"); // the picture of 1005 is gone
    std::string document = sampleDocument(primary->base());
    // The version is the document's first element. The assertion guards the replace, which throws
    // when given npos as its position.
    const size_t at = document.find("[3,");
    ASSERT_NE(at, std::string::npos);
    document.replace(at, 3, "[" + std::to_string(GetParam().version) + ",");
    primary->setBody("/config/config_1001.json", document);
    // Taken after fillCache, whose own picture requests would otherwise be counted in the second
    // run.
    const int before = primary->pictureRequests();

    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->configVersion, GetParam().version);
    EXPECT_EQ(primary->pictureRequests() - before, GetParam().pictureRequests);
    EXPECT_NE(catalogue->getTextureFull(1005), nullptr);
    EXPECT_TRUE(cacheExists("ad_full_3.png"));
}

INSTANTIATE_TEST_SUITE_P(Versions, PictureRefreshTest,
                         testing::Values(RefreshCase{"NewVersion", 4, 10}, RefreshCase{"SameVersion", 3, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CatalogueDownloadTest, AnAppMovedToAnotherPlaceNeverShowsThePictureOfTheAppThatWasThere)
{
    fillCache();
    std::string document = sampleDocument(primary->base());
    const size_t at = document.find("[0, 1002, 1003, 1004, 1005, 1006]");
    ASSERT_NE(at, std::string::npos) << document.substr(0, 200);
    // Swaps the first two apps and keeps version 3. The replaced text is 33 characters long: "[0",
    // five times ", 1002"-like groups of 6, and "]".
    document.replace(at, 33, "[0, 1003, 1002, 1004, 1005, 1006]");
    primary->setBody("/config/config_1001.json", document);
    // Without this the right picture would simply be downloaded, and the test could not tell
    // whether the stale file had been dropped.
    primary->setMissing("/promo/full_1002.png");

    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->getAppID(1), 1002);
    // Place 1 now belongs to 1002, but the cached ad_full_1.png was stored for 1003. No picture is
    // the correct outcome, and the old file must go, or a later run could pick it up under the
    // wrong app.
    EXPECT_EQ(catalogue->getTextureFull(1002), nullptr) << "the picture at place 1 was the one of 1003";
    EXPECT_FALSE(cacheExists("ad_full_1.png"));
    EXPECT_NE(catalogue->getTextureFull(1003), nullptr);
}

TEST(CacheFileTest, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/diffcase-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/config_1001.json";
    const std::string first = "[1]", second(100000, 'x');
    ASSERT_TRUE(cache_file::writeWhole(path, reinterpret_cast<const uint8_t*>(first.data()), first.size()));
    // Replaces 3 bytes with 100000, so a leftover or partial write would show in the comparison.
    ASSERT_TRUE(cache_file::writeWhole(path, reinterpret_cast<const uint8_t*>(second.data()), second.size()));
    EXPECT_EQ(readFile(path), second);
    // A symlink planted at a temporary name is never followed.
    std::filesystem::create_symlink("/etc/passwd", path + ".tmp-999999-planted");
    cache_file::removeLeftTemporaryFiles(path);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(pattern)) ++entries;
    // The iterator lists a symlink as an entry of its own, so 1 means that only the config file
    // remains: neither write left a temporary file, and the link is gone too.
    EXPECT_EQ(entries, 1u);
    std::filesystem::remove_all(pattern);
}

} // namespace

namespace {

// A whole PNG of that size (one colour), or only its first 33 bytes: the
// header that claims the size, with nothing to decode after it.
std::string pngOf(int width, int height, bool headerOnly = false)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0x80);
    std::vector<uint8_t> png;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(engine::Image::encodePng(width, height, rgba.data(), png));
    if (headerOnly) png.resize(33);
    return std::string(png.begin(), png.end());
}

} // namespace

TEST_F(CatalogueDownloadTest, PicturesOverTheirBoundAreRefusedFromTheHeaderBeforeDecoding)
{
    // The refused sizes exceed a limit on one side at a time, often by a single pixel, so a check
    // that looked at only the width, only the height or the area would fail some case.
    struct Case {
        const char* path;
        int width, height;
        bool kept;
    };
    // Icons up to 512 a side; full pictures up to twice their 560 x 700 frame.
    const Case cases[] = {
        {"/promo/icon_1002.png", 512, 512, true},   {"/promo/icon_1003.png", 513, 64, false},
        {"/promo/icon_1004.png", 64, 64, true},     {"/promo/icon_1005.png", 64, 513, false},
        {"/promo/full_1002.png", 1120, 1400, true}, {"/promo/full_1003.png", 1121, 700, false},
        {"/promo/full_1004.png", 560, 1401, false}, {"/promo/full_1005.png", 1400, 1400, false},
    };
    // Pictures to be kept are sent whole, since they must decode; refused ones are cut to their
    // header.
    for (const Case& c : cases) primary->setBody(c.path, pngOf(c.width, c.height, !c.kept));
    useServers(primary->base(), mirror->base());

    HttpGetAdsData* catalogue = startCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool icon = std::string(c.path).find("icon_") != std::string::npos;
        // For "/promo/full_1003.png" the text after the last underscore is "1003.png". atoi stops
        // at the dot and gives 1003, whose cache place is 1003 - 1002 = 1.
        const int id = std::atoi(std::strrchr(c.path, '_') + 1);
        engine::Texture* texture = icon ? catalogue->getTextureIcon(id) : catalogue->getTextureFull(id);
        const std::string cache =
            (icon ? "icon_" : "ad_full_") + std::to_string(id - 1002) + ".png"; // ids 1002.. are places 0..
        EXPECT_EQ(texture != nullptr, c.kept);
        EXPECT_EQ(cacheExists(cache), c.kept);
        if (c.kept) {
            EXPECT_EQ(texture->width(), c.width);
            EXPECT_EQ(texture->height(), c.height);
        } else {
            // Only the header was sent: a refusal after decoding would say "does not decode".
            EXPECT_TRUE(logged(std::to_string(c.width) + "x" + std::to_string(c.height) + " is refused"));
        }
    }
    EXPECT_FALSE(logged("does not decode"));
}

TEST_F(CatalogueDownloadTest, ACachedPictureOverItsBoundIsNotUsed)
{
    fillCache();
    // A cache written by a build that allowed larger pictures.
    std::ofstream(dataFolder + "/icon_0.png", std::ios::binary) << pngOf(600, 600, true);
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before the catalogue starts. Its width of 1400 exceeds the limit of 1120, while its
    // height is just allowed.
    std::ofstream(dataFolder + "/ad_full_1.png", std::ios::binary) << pngOf(1400, 1400, true);
    // With both addresses dead, a refused cache file cannot be replaced by a download, so a
    // missing texture shows that the file itself was rejected.
    useServers("http://127.0.0.1:" + std::to_string(closedPort()) + "/",
               "https://127.0.0.1:" + std::to_string(closedPort()) + "/");

    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_EQ(catalogue->getTextureIcon(1002), nullptr);
    EXPECT_EQ(catalogue->getTextureFull(1003), nullptr);
    // The limit works per file: 1002 loses its oversized icon but keeps its full picture.
    EXPECT_NE(catalogue->getTextureFull(1002), nullptr);
    EXPECT_TRUE(logged("the cached icon of 600x600 is refused"));
}
