#pragma once
// The cross-promotion catalogue: one process-wide node that loads the cached
// promotion document and pictures, asks the configuration server (then its
// mirror) for the fresh document, downloads the pictures it names and answers
// the promotion screens' lookups. Every callback and lookup runs on the main
// thread.
//
// Cache files in the writable folder: "config_1001.json" (the last document
// that parsed), "icon_<position>.png" and "ad_full_<position>.png" (pictures
// that decoded; the position is the app's place in the promoted list). All are
// written whole or not at all.
#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "game/ads/AppDataInfo.h"
#include "game/ads/PromotionDocument.h"
#include "game/ads/PromotionNodes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class HttpClient;
struct HttpResponse;
class Sprite;
} // namespace engine

class HttpGetAdsData : public engine::Node {
public:
    static constexpr int kOwnAppId = 1001;
    static constexpr int kListSize = 5;
    static constexpr const char* kIconLayoutFormat = promotion_nodes::kIconLayouts.file;

    static HttpGetAdsData* getInstance();

    int getAppID(int index) const;
    engine::Texture* getTextureIcon(int appId) const;
    engine::Texture* getTextureFull(int appId) const;
    // The sprite shows the picture fitted into its own size in the layout (its
    // frame), keeping the picture's aspect, centred in the frame.
    static void ReplaceImgIcon(engine::Sprite* sprite, int appId);
    static void ReplaceImgFull(engine::Sprite* sprite, int appId);
    static void fitIntoFrame(engine::Sprite* sprite, engine::Texture* picture);
    static bool IsHavaIconAni(int appId);
    // The animated icon layout of the app, looping, at (57, 57) in the sprite.
    static void addIconAnimation(engine::Node* sprite, int appId);
    std::string getUrlMarket(int appId) const;
    std::string getUrlPicFull(int appId) const;
    std::string getUrlIcon(int appId) const;
    int getRemoteConfigInt(int index) const;
    bool CheckRemoteConfigHappend(int index);
    bool checkCpiShowFull();
    int getShowFullAppID();
    int getMoreGameAppID();
    int changeAppIconButton(engine::Button* button);
    // Hands the app's store address to the store service, when it is an http
    // or https address; others are logged and dropped.
    void gotoAppStore(int appId);
    static void openStorePage(const std::string& address);

    // A random draw in [0, n): x = value x 2^-31 x n, truncated, n - 1 when it reaches n. The
    // source answers a value in [0, 2^31); by default the C generator seeded
    // with the wall clock in milliseconds.
    using RandomSource = std::function<uint32_t()>;
    static void setRandomSourceForTests(RandomSource source); // empty: the default
    static int randomBelow(int n);

    // Drops the instance (its requests' replies are then ignored) and resets
    // the static members; the next getInstance makes a new one.
    static void resetForTests();

    std::vector<engine::RefPtr<engine::Texture>> fullTextures;
    std::vector<engine::RefPtr<engine::Texture>> iconTextures;
    int32_t cachedVersion = -1;
    std::vector<int32_t> cachedAppIds;
    int32_t configVersion = 0;
    std::vector<int32_t> remoteSwitches;
    std::vector<int32_t> promoAppIds;
    std::vector<int32_t> moreGameAppIds;
    std::vector<AppDataInfo> appRecords;

    static HttpGetAdsData* instance; // holds a reference that is never given back
    static int32_t curFullAppID;
    static int32_t randFullCount;
    static const int32_t IconAnis[6];

    // Cache file paths in the writable folder.
    static std::string documentCachePath();
    static std::string iconCachePath(int position);
    static std::string fullCachePath(int position);

    enum class Picture { Icon, Full };
    // A downloaded or cached picture's bytes as a texture: nothing (and a log
    // line naming `what`) when they are not a PNG, claim a side of 0 or over
    // the bound of PromotionSettings for their kind, or do not decode.
    static engine::RefPtr<engine::Texture> decodePicture(const std::vector<uint8_t>& bytes, Picture kind,
                                                         const std::string& what);
    // The largest picture of that kind that is decoded.
    static engine::Size maxPictureSize(Picture kind);

private:
    enum class Source { Cache, Fresh };

    void start();
    void requestDocument(bool fromMirror);
    void onDocumentResponse(const engine::HttpResponse& response, bool fromMirror);
    void apply(const PromotionDocument& document, Source source, const std::vector<uint8_t>* body);
    void requestPicture(int appId, Picture kind);
    void onPictureResponse(const engine::HttpResponse& response, Picture kind);
    int positionOf(int appId) const;
    const AppDataInfo* recordOf(int appId) const;
    static engine::RefPtr<engine::Texture> loadCachedPicture(const std::string& path, Picture kind);
    uint64_t generation_ = 0;
    bool picturesCacheable_ = true;
};
