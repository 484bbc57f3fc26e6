#pragma once
// The screens on a clean engine: everything the play tests set up (temporary
// data folder, manual clock, recorded sounds, a scripted ad service, every game
// singleton at its start), but with the generated asset root, so the screens
// load the very layouts and pictures the game ships. A scripted store service
// records "rateUs" and "openMarket".
#include "game_play/PlayTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/app/uiTools.h"
#include "game/data/uiRms.h"

#include <fstream>
#include <iterator>

class ScreenTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(DIFFCASE_ASSET_ROOT);
        for (const char* method : {"rateUs", "openMarket"}) {
            registry->add(kQMAdsCpiSlashed, method, "()V", [this, method](std::span<const engine::JniValue>) {
                storeCalls.emplace_back(method);
                return engine::JniValue();
            });
        }
        registry->add(kQMAdClass, "showBannerAd", "(I)V", [this](std::span<const engine::JniValue> args) {
            adCalls.push_back("showBannerAd " + std::to_string(std::get<int32_t>(args[0])));
            return engine::JniValue();
        });
    }

    // Runs a new scene holding the screen and steps one frame.
    void runScene(const engine::RefPtr<engine::Scene>& s)
    {
        ASSERT_TRUE(s);
        scene = s;
        engine::Director::getInstance()->runWithScene(scene.get());
        step();
    }
    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
    // The first node of that name below the root (the root itself included).
    static engine::Node* find(engine::Node* root, const std::string& name)
    {
        return uiTools::seekNodeByName(root, name);
    }
    // Began and ended on a widget, as a finger on its centre would.
    static void tapNode(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        engine::Rect box = node->getBoundingBox();
        engine::Vec2 centre = node->getParent()
                                  ? node->getParent()->convertToWorldSpace({box.midX(), box.midY()})
                                  : engine::Vec2(box.midX(), box.midY());
        tap(centre);
    }
    // The save file's bytes as the last save wrote them.
    std::vector<char> saveBytes() const
    {
        std::ifstream in(dataFolder + "/engine_find_rms_db", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> storeCalls;
};
