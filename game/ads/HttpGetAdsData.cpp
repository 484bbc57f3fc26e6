/*
 * Keeps the promotion list in step between server, disk cache and memory, and picks the promoted
 * app that a screen shows. First use applies the cached document and then requests a fresh one,
 * with the mirror as fallback; applying a document swaps the lists, and a fresh one also asks for
 * pictures. Replies come back through callbacks that compare a generation number, so they reach
 * only the instance that sent the request. promoAppIds, iconTextures and fullTextures are matched
 * by position, and the picture file names carry that position too.
 */
#include "game/ads/HttpGetAdsData.h"

#include "engine/core/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/CacheFile.h"
#include "game/ads/JniMethods.h"
#include "game/ads/PngHeader.h"
#include "game/ads/PromotionSettings.h"
#include "game/ads/StoreAddress.h"
#include "game/app/uiTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace engine;

HttpGetAdsData* HttpGetAdsData::instance = nullptr;
int32_t HttpGetAdsData::curFullAppID = 0;
// -1 means not drawn yet; getShowFullAppID replaces it on the first call that finds a candidate.
int32_t HttpGetAdsData::randFullCount = -1;
// The ids that have an animated icon; addIconAnimation builds the layout's file name from the id.
const int32_t HttpGetAdsData::IconAnis[6] = {1001, 1002, 1003, 1004, 1005, 1006};

namespace {

constexpr const char* kDocumentPathFormat = "config/config_%d.json";
constexpr const char* kDocumentTagFormat = "config_%d";
constexpr int kFirstDrawThreshold = 30;            // a first draw of 30 or less starts the rotation at 0
constexpr float kDrawScale = 1.0f / 2147483648.0f; // 2^-31

HttpGetAdsData::RandomSource& randomSource()
{
    static HttpGetAdsData::RandomSource source;
    return source;
}

// Lives outside the instance, so resetForTests does not restart it and a later instance gets a new
// number. It is raised before use, so 0 is never handed out and can mark an instance as retired.
uint64_t& generationCounter()
{
    static uint64_t counter = 0;
    return counter;
}

std::string formatted(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Outside text in a log line: control bytes would forge or break lines.
std::string printable(const std::string& text)
{
    // Cut at 200 bytes. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable apart from
    // a character split by the cut.
    std::string out;
    for (unsigned char c : text.substr(0, 200)) out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
    return out;
}

} // namespace

HttpGetAdsData* HttpGetAdsData::getInstance()
{
    if (!instance) {
        RefPtr<HttpGetAdsData> made = makeRef<HttpGetAdsData>();
        instance = made.get();
        instance->retain(); // kept for the life of the process
        // Set before start(), because the document request made there copies the number into its
        // callback.
        instance->generation_ = ++generationCounter();
        instance->start();
    }
    return instance;
}

void HttpGetAdsData::resetForTests()
{
    if (instance) {
        instance->generation_ = 0; // replies still in flight find no owner
        instance->release();
    }
    instance = nullptr;
    curFullAppID = 0;
    randFullCount = -1;
}

std::string HttpGetAdsData::documentCachePath()
{
    return FileUtils::getInstance().getWritablePath() + "config_" + std::to_string(kOwnAppId) + ".json";
}

std::string HttpGetAdsData::iconCachePath(int position)
{
    return FileUtils::getInstance().getWritablePath() + "icon_" + std::to_string(position) + ".png";
}

std::string HttpGetAdsData::fullCachePath(int position)
{
    return FileUtils::getInstance().getWritablePath() + "ad_full_" + std::to_string(position) + ".png";
}

void HttpGetAdsData::start()
{
    cache_file::removeLeftTemporaryFiles(documentCachePath());
    for (int i = 0; i < kListSize; ++i) {
        cache_file::removeLeftTemporaryFiles(iconCachePath(i));
        cache_file::removeLeftTemporaryFiles(fullCachePath(i));
    }
    const PromotionSettings& settings = PromotionSettings::current();
    if (auto bytes = cache_file::read(documentCachePath(), settings.maxDocumentBytes)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (auto document = PromotionDocument::parse(text)) apply(*document, Source::Cache, nullptr);
        else
            engine::log("HttpGetAdsData: the cached document %s does not parse; it is not used",
                        documentCachePath().c_str());
    }
    // Sent after the cached document is applied: the fresh one is compared with cachedVersion and
    // cachedAppIds to find which pictures must be renewed.
    requestDocument(false);
}

void HttpGetAdsData::requestDocument(bool fromMirror)
{
    const PromotionSettings& settings = PromotionSettings::current();
    const std::string& base = fromMirror ? settings.mirrorBase : settings.primaryBase;
    if (base.empty() || (fromMirror && base.rfind("https://", 0) != 0)) {
        engine::log("HttpGetAdsData: no %s server is set (%s)", fromMirror ? "mirror" : "primary",
                    fromMirror ? "an https address" : "an http address");
        // This goes one level deep at most: with fromMirror set, the same branch only logs and
        // returns.
        if (!fromMirror) requestDocument(true);
        return;
    }
    HttpRequest request;
    request.url = base + formatted(kDocumentPathFormat, kOwnAppId);
    request.tag = formatted(kDocumentTagFormat, kOwnAppId);
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.timeoutSeconds = settings.documentTimeoutSeconds;
    request.maxReplyBytes = settings.maxDocumentBytes;
    if (fromMirror) request.caFile = settings.caFile;
    // The callback holds this number instead of a pointer to the object. A reply that comes after
    // resetForTests finds no instance, or one with another number, and is dropped.
    const uint64_t generation = generation_;
    request.callback = [generation, fromMirror](HttpClient&, const HttpResponse& response) {
        if (instance && instance->generation_ == generation)
            instance->onDocumentResponse(response, fromMirror);
    };
    HttpClient::getInstance().send(std::move(request));
}

void HttpGetAdsData::onDocumentResponse(const HttpResponse& response, bool fromMirror)
{
    if (!response.succeeded) {
        engine::log("HttpGetAdsData: %s failed: %s", printable(response.url).c_str(),
                    printable(response.error).c_str());
        // Only a failed transfer goes on to the mirror; a reply that arrives but does not parse
        // ends the attempt below.
        if (!fromMirror) requestDocument(true);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    auto document = PromotionDocument::parse(text);
    if (!document) {
        // A good cache is never replaced by a reply that cannot be used.
        engine::log("HttpGetAdsData: the document from %s does not parse; the cached one stays",
                    printable(response.url).c_str());
        return;
    }
    engine::log("HttpGetAdsData: document version %d from %s", document->version,
                printable(response.url).c_str());
    apply(*document, Source::Fresh, &response.body);
}

// Runs for the cached document, if there is a usable one, and later for the fresh one. The cached
// pass records the baseline (cachedVersion, cachedAppIds) and loads pictures from disk. The fresh
// pass drops pictures whose position changed hands, stores the body, and requests what is missing
// or out of date.
void HttpGetAdsData::apply(const PromotionDocument& document, Source source, const std::vector<uint8_t>* body)
{
    const bool fresh = source == Source::Fresh;
    configVersion = document.version;
    if (!fresh) cachedVersion = document.version;
    remoteSwitches = document.switches;

    // Copied before the overwrite, since the textures in memory still follow the old order.
    const std::vector<int32_t> previousIds = promoAppIds;
    promoAppIds = document.promoAppIds;
    if (!fresh) {
        // A shorter list is padded with 0 and a longer one cut, so the baseline has exactly
        // kListSize entries, one for each position that is cached on disk.
        cachedAppIds.assign(kListSize, 0);
        std::copy_n(promoAppIds.begin(), std::min<size_t>(promoAppIds.size(), kListSize),
                    cachedAppIds.begin());
    }
    // A position missing from either list counts as changed. With before {5, 7} and after {5, 9,
    // 7}, position 0 is unchanged while 1 and 2 are changed, although app 7 is still listed:
    // pictures belong to positions.
    const auto idChanged = [](const std::vector<int32_t>& before, const std::vector<int32_t>& after,
                              size_t i) {
        return i >= before.size() || i >= after.size() || before[i] != after[i];
    };

    if (fresh) {
        // A picture in memory or on disk at a position now held by another app
        // belongs to that other app: it goes, so it is never shown for this one.
        for (size_t i = 0; i < fullTextures.size() || i < iconTextures.size(); ++i) {
            if (!idChanged(previousIds, promoAppIds, i)) continue;
            if (i < fullTextures.size()) fullTextures[i] = nullptr;
            if (i < iconTextures.size()) iconTextures[i] = nullptr;
        }
        for (int i = 0; i < kListSize; ++i) {
            // Compared with the cached document's ids, not with previousIds, because the files on
            // disk were saved under that document's positions.
            if (!idChanged(cachedAppIds, promoAppIds, size_t(i))) continue;
            cache_file::remove(iconCachePath(i));
            cache_file::remove(fullCachePath(i));
        }
        // Written after the stale pictures went and before new ones come, so
        // the pictures on disk always belong to the document on disk. When it
        // cannot be written, no picture is kept on disk this run either.
        if (body)
            picturesCacheable_ = cache_file::writeWhole(documentCachePath(), body->data(), body->size());
    }

    // A fresh list gets one slot for each app, which keeps the unchecked indexing in the request
    // loop below in range. The cached pass has kListSize slots whatever the list's length, so its
    // loop needs the bound on slots.
    const size_t slots = fresh ? promoAppIds.size() : size_t(kListSize);
    fullTextures.resize(slots);
    iconTextures.resize(slots);
    moreGameAppIds = document.moreGameAppIds;
    // Must be in place before the requests below, since requestPicture looks up its addresses in
    // these records.
    appRecords = document.records;

    for (size_t i = 0; i < promoAppIds.size() && i < slots; ++i) {
        // Only empty slots are filled from disk, so a texture kept from the cached pass is not
        // decoded a second time.
        if (!iconTextures[i]) iconTextures[i] = loadCachedPicture(iconCachePath(int(i)), Picture::Icon);
        if (!fullTextures[i]) fullTextures[i] = loadCachedPicture(fullCachePath(int(i)), Picture::Full);
    }
    if (!fresh) return;

    for (size_t i = 0; i < promoAppIds.size(); ++i) {
        // If one picture is missing, both are asked for again. With version 3 in the cache and in
        // the reply, the same id at the position and both textures loaded, nothing is sent.
        // Positions from kListSize up have no baseline entry, so they are due on every fresh
        // document.
        const bool due = !fullTextures[i] || !iconTextures[i] || cachedVersion != configVersion ||
                         idChanged(cachedAppIds, promoAppIds, i);
        if (!due) continue;
        requestPicture(promoAppIds[i], Picture::Icon);
        requestPicture(promoAppIds[i], Picture::Full);
    }
}

void HttpGetAdsData::requestPicture(int appId, Picture kind)
{
    const std::string url = kind == Picture::Icon ? getUrlIcon(appId) : getUrlPicFull(appId);
    if (url.empty()) {
        engine::log("HttpGetAdsData: app %d has no %s address", appId,
                    kind == Picture::Icon ? "icon" : "picture");
        return;
    }
    const PromotionSettings& settings = PromotionSettings::current();
    HttpRequest request;
    request.url = url;
    // The tag carries the app id, not the position, so that onPictureResponse finds the slot in
    // the list as it stands when the reply arrives.
    request.tag = std::to_string(appId);
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.timeoutSeconds = settings.pictureTimeoutSeconds;
    request.maxReplyBytes = settings.maxPictureBytes;
    request.caFile = settings.caFile;
    const uint64_t generation = generation_;
    request.callback = [generation, kind](HttpClient&, const HttpResponse& response) {
        if (instance && instance->generation_ == generation) instance->onPictureResponse(response, kind);
    };
    HttpClient::getInstance().send(std::move(request));
}

void HttpGetAdsData::onPictureResponse(const HttpResponse& response, Picture kind)
{
    const char* what = kind == Picture::Icon ? "icon" : "picture";
    char* end = nullptr;
    const long appId = std::strtol(response.tag.c_str(), &end, 10);
    // The whole tag must be a number: "12x" leaves the end pointer on the x and is dropped like an
    // app that is no longer listed.
    const int position = (end && *end == '\0') ? positionOf(int(appId)) : -1;
    if (position < 0) {
        engine::log("HttpGetAdsData: the %s of app %s came after it left the list; dropped", what,
                    printable(response.tag).c_str());
        return;
    }
    if (!response.succeeded) {
        engine::log("HttpGetAdsData: the %s of app %ld failed: %s", what, appId,
                    printable(response.error).c_str());
        return;
    }
    RefPtr<Texture> texture = decodePicture(response.body, kind, what);
    if (!texture) return;
    auto& textures = kind == Picture::Icon ? iconTextures : fullTextures;
    if (size_t(position) >= textures.size()) textures.resize(size_t(position) + 1);
    textures[size_t(position)] = texture;
    // Memory takes a picture at any listed position, but disk only the first kListSize, the range
    // that start and apply clean up. The bytes have already decoded at this point, so a reply that
    // is not a usable picture never replaces a cached one.
    if (position < kListSize && picturesCacheable_) {
        const std::string path = kind == Picture::Icon ? iconCachePath(position) : fullCachePath(position);
        cache_file::writeWhole(path, response.body.data(), response.body.size());
    }
}

Size HttpGetAdsData::maxPictureSize(Picture kind)
{
    const PromotionSettings& settings = PromotionSettings::current();
    if (kind == Picture::Icon) return Size(float(settings.maxIconSide), float(settings.maxIconSide));
    return Size(float(settings.maxFullWidth), float(settings.maxFullHeight));
}

RefPtr<Texture> HttpGetAdsData::decodePicture(const std::vector<uint8_t>& bytes, Picture kind,
                                              const std::string& what)
{
    const Size bound = maxPictureSize(kind);
    // Converting a negative float to an unsigned integer is undefined, so a negative limit becomes
    // 0 first; a limit of 0 then refuses every picture.
    const auto maxWidth = uint32_t(std::max(bound.width, 0.0f));
    const auto maxHeight = uint32_t(std::max(bound.height, 0.0f));
    // The size is taken from the header so that an oversized picture is refused before any pixel
    // is decoded. With a limit of 512 by 512, a picture of 513 by 10 is refused and one of 512 by
    // 512 goes on. Cached files pass the same test as downloads, so a lowered limit applies to
    // them too.
    const auto size = readPngSize(bytes.data(), bytes.size());
    if (!size) {
        engine::log("HttpGetAdsData: a %s that is not a PNG is refused", what.c_str());
        return nullptr;
    }
    if (size->width == 0 || size->height == 0 || size->width > maxWidth || size->height > maxHeight) {
        engine::log("HttpGetAdsData: the %s of %ux%u is refused (at most %ux%u)", what.c_str(), size->width,
                    size->height, maxWidth, maxHeight);
        return nullptr;
    }
    Image image;
    if (!image.decodePng(bytes.data(), bytes.size())) {
        engine::log("HttpGetAdsData: a %s does not decode: %s", what.c_str(), image.error().c_str());
        return nullptr;
    }
    return Texture::create(image);
}

RefPtr<Texture> HttpGetAdsData::loadCachedPicture(const std::string& path, Picture kind)
{
    auto bytes = cache_file::read(path, PromotionSettings::current().maxPictureBytes);
    if (!bytes) return nullptr;
    return decodePicture(*bytes, kind, kind == Picture::Icon ? "cached icon" : "cached picture");
}

int HttpGetAdsData::positionOf(int appId) const
{
    auto it = std::find(promoAppIds.begin(), promoAppIds.end(), appId);
    return it == promoAppIds.end() ? -1 : int(it - promoAppIds.begin());
}

const AppDataInfo* HttpGetAdsData::recordOf(int appId) const
{
    for (const AppDataInfo& record : appRecords)
        if (record.appId == appId) return &record;
    return nullptr;
}

// 0 stands for no app, here and in the functions that pick one; gotoAppStore ignores it.
int HttpGetAdsData::getAppID(int index) const
{
    return index >= 0 && size_t(index) < promoAppIds.size() ? promoAppIds[size_t(index)] : 0;
}

// The texture stays owned by iconTextures and a later reply may replace it, so a caller that keeps
// the pointer must hold its own reference.
Texture* HttpGetAdsData::getTextureIcon(int appId) const
{
    const int position = positionOf(appId);
    return position >= 0 && size_t(position) < iconTextures.size() ? iconTextures[size_t(position)].get()
                                                                   : nullptr;
}

Texture* HttpGetAdsData::getTextureFull(int appId) const
{
    const int position = positionOf(appId);
    return position >= 0 && size_t(position) < fullTextures.size() ? fullTextures[size_t(position)].get()
                                                                   : nullptr;
}

void HttpGetAdsData::fitIntoFrame(Sprite* sprite, Texture* picture)
{
    if (!sprite || !picture) return;
    // Measured before the texture changes, so the fit uses the layout's frame whatever setTexture
    // does to the sprite's size.
    const Size frame = sprite->getContentSize();
    sprite->setTexture(picture);
    const Size size = picture->size();
    if (frame.width <= 0 || frame.height <= 0 || size.width <= 0 || size.height <= 0) return;
    // The smaller ratio keeps the whole picture inside the frame without distortion: a 200 by 400
    // picture in a 100 by 100 frame has ratios 0.5 and 0.25, takes 0.25, and becomes 50 by 100.
    const float scale = std::min(frame.width / size.width, frame.height / size.height);
    const Size fitted(size.width * scale, size.height * scale);
    sprite->setContentSize(fitted);
    // Centred where the frame was, whatever the sprite's anchor.
    const Vec2 anchor = sprite->getAnchorPoint();
    // In that example an anchor of (0, 0) moves the sprite right by 0.5 * (100 - 50) = 25, times
    // its scale, and not at all vertically. A centred anchor gives no shift.
    sprite->setPosition(sprite->getPosition() +
                        Vec2((0.5f - anchor.x) * (frame.width - fitted.width) * sprite->getScaleX(),
                             (0.5f - anchor.y) * (frame.height - fitted.height) * sprite->getScaleY()));
}

void HttpGetAdsData::ReplaceImgIcon(Sprite* sprite, int appId)
{
    if (!sprite) return;
    fitIntoFrame(sprite, getInstance()->getTextureIcon(appId));
}

void HttpGetAdsData::ReplaceImgFull(Sprite* sprite, int appId)
{
    if (!sprite) return;
    fitIntoFrame(sprite, getInstance()->getTextureFull(appId));
}

bool HttpGetAdsData::IsHavaIconAni(int appId)
{
    return std::find(std::begin(IconAnis), std::end(IconAnis), appId) != std::end(IconAnis);
}

void HttpGetAdsData::addIconAnimation(Node* sprite, int appId)
{
    if (!sprite || !IsHavaIconAni(appId)) return;
    const std::string file = formatted(kIconLayoutFormat, appId);
    RefPtr<Node> node = LayoutLoader::loadNode(file);
    if (!node) return; // the loader logged why
    uiTools::playTimeLineAni(node.get(), file, true);
    node->setPosition(Vec2(57, 57));
    sprite->addChild(node.get());
}

std::string HttpGetAdsData::getUrlMarket(int appId) const
{
    const AppDataInfo* record = recordOf(appId);
    return record ? record->marketUrl : std::string();
}

std::string HttpGetAdsData::getUrlPicFull(int appId) const
{
    const AppDataInfo* record = recordOf(appId);
    return record ? record->fullPicUrl : std::string();
}

std::string HttpGetAdsData::getUrlIcon(int appId) const
{
    const AppDataInfo* record = recordOf(appId);
    return record ? record->iconUrl : std::string();
}

// A switch that the document does not hold reads as 0, which the callers here take as off.
int HttpGetAdsData::getRemoteConfigInt(int index) const
{
    return index >= 0 && size_t(index) < remoteSwitches.size() ? remoteSwitches[size_t(index)] : 0;
}

void HttpGetAdsData::setRandomSourceForTests(RandomSource source) { randomSource() = std::move(source); }

// Gives a whole number from 0 to n - 1, for n of 1 or more, by scaling 31 random bits: with n =
// 100 a value of 0x40000000 is half the range and gives 50.
int HttpGetAdsData::randomBelow(int n)
{
    uint32_t value;
    if (randomSource()) {
        value = randomSource()() & 0x7FFFFFFFu;
    } else {
        const double now = engine::Clock::now();
        const double seconds = std::floor(now);
        // The wall clock in milliseconds: 12.5 seconds gives 12000 + 500. It seeds every draw
        // anew, so without an injected source the result depends on the current millisecond alone.
        const uint64_t ms = uint64_t(seconds) * 1000 + uint64_t((now - seconds) * 1e6) / 1000;
        std::srand(unsigned(uint32_t(ms)));
        value = uint32_t(std::rand());
    }
    const int x = int(float(value) * kDrawScale * float(n));
    // A float cannot hold the largest 31-bit values exactly: 0x7FFFFFFF rounds up to 2^31, the
    // product becomes n itself, and this brings it back into range.
    return x >= n ? n - 1 : x;
}

bool HttpGetAdsData::CheckRemoteConfigHappend(int index)
{
    const int percentage = getRemoteConfigInt(index);
    if (percentage == 0) return false;
    // The draw runs from 0 to 99, so 25 succeeds for the 25 values 0 to 24, and 100 or more always
    // succeeds.
    return randomBelow(100) < percentage;
}

int HttpGetAdsData::getShowFullAppID()
{
    std::vector<int32_t> candidates;
    // Only apps whose full picture is loaded can be chosen, so a caller that gets a nonzero id has
    // a texture to show.
    for (size_t i = 0; i < promoAppIds.size(); ++i)
        if (i < fullTextures.size() && fullTextures[i]) candidates.push_back(promoAppIds[i]);
    if (candidates.empty()) return 0;
    const int count = int(candidates.size());
    if (randFullCount == -1) {
        randFullCount = 0;
        // A first draw of 30 or less keeps the start at 0, the first candidate; 31 to 99 leads to
        // a second draw over all candidates, which may also give 0.
        if (randomBelow(100) > kFirstDrawThreshold) randFullCount = randomBelow(count);
    }
    // randFullCount outlives the list it was drawn for, so it is folded into the present count.
    // With 3 candidates, 5 gives 2; adding count before the second remainder turns -2 into 1
    // instead of a negative index.
    const int index = ((randFullCount % count) + count) % count;
    return candidates[size_t(index)];
}

int HttpGetAdsData::getMoreGameAppID()
{
    if (moreGameAppIds.empty()) return 0;
    return moreGameAppIds[size_t(randomBelow(int(moreGameAppIds.size())))];
}

bool HttpGetAdsData::checkCpiShowFull()
{
    if (getRemoteConfigInt(1) == 0) return false;
    if (!JniMethods::QMCpiCheckWifiAndGPRS()) return false;
    if (configVersion == 0) return false;
    // Written only after the three tests above pass. An earlier false leaves the former id in
    // place, so the return value has to be checked before curFullAppID is read.
    curFullAppID = getShowFullAppID();
    return curFullAppID != 0;
}

int HttpGetAdsData::changeAppIconButton(Button* button)
{
    if (!button) return 0;
    // checkCpiShowFull also chooses the app: the icon, the animation and the returned id below all
    // use the curFullAppID it has just set. A hidden button returns 0.
    if (getRemoteConfigInt(1) == 0 || !checkCpiShowFull()) {
        button->setVisible(false);
        return 0;
    }
    button->setScaleChildrenOnPress(true);
    Node* icon = uiTools::seekNodeByName(button, promotion_nodes::kAppIcon);
    if (auto* sprite = dynamic_cast<Sprite*>(icon)) ReplaceImgIcon(sprite, curFullAppID);
    if (icon && IsHavaIconAni(curFullAppID)) addIconAnimation(icon, curFullAppID);
    button->setVisible(true);
    return curFullAppID;
}

void HttpGetAdsData::gotoAppStore(int appId)
{
    if (appId != 0) openStorePage(getUrlMarket(appId));
}

void HttpGetAdsData::openStorePage(const std::string& address)
{
    // Addresses from the promotion document are outside text, so they must pass this test before
    // they reach the platform; a refusal is logged and nothing opens.
    if (!isStoreAddress(address)) {
        engine::log("HttpGetAdsData: the store address \"%s\" is not an http or https address; not opened",
                    printable(address).c_str());
        return;
    }
    JniMethods::QMCpiOpenMarket(address);
}
