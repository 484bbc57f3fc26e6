#pragma once
// The generated asset root as the game sees it: search path "res" under the build's
// asset folder, a fresh director with a 720x1280 view, the engine's log collected.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace diffcase::content_test {

class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(root() / "res"))
            << "no generated assets in " << root() << " (build the assets target first)";
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(root().string());
        files.addSearchPath("res");
        engine::TextureCache::shared().removeAllTextures();
        engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        test_support::runFreshScene(view, scene, "content");
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        engine::setLogSink({});
        engine::TextureCache::shared().removeAllTextures();
        engine::FileUtils::getInstance().reset();
    }

    static std::filesystem::path root() { return DIFFCASE_ASSET_ROOT; }

    static std::string readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Where a layout file name of the game lands in the asset root ("Scene_Main.csb" is
    // found through the search path "res").
    static std::filesystem::path pathOf(const std::string& name)
    {
        return name.rfind("res/", 0) == 0 ? root() / name : root() / "res" / name;
    }

    std::string lastLog() const { return log.empty() ? "" : log.back(); }

    std::vector<std::string> log;
    engine::RefPtr<engine::View> view;
    engine::RefPtr<engine::Scene> scene;
};

} // namespace diffcase::content_test
