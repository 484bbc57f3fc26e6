#pragma once
// Checks shared by the result screen tests: effects by name, the save file
// against memory, and the screens found among a node's children.
#include "tests/game_screens/ScreenTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

class ResultTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        uiData::onLineSecond = 120; // the refill step does nothing by itself
        uiData::firstRate = true;   // no rate dialog over the screens, unless a test wants one
    }

    // Effects are played by their full paths in the asset root.
    size_t effectCount(const std::string& name) const { return soundCount(name); }

    // True when the save file holds exactly what is in memory now: writing
    // the state again leaves the same bytes.
    bool saveHoldsMemory() const
    {
        const std::vector<char> saved = saveBytes();
        uiRms::writeRMS();
        return !saved.empty() && saved == saveBytes();
    }
    // The state as a fresh process would read it from the save file.
    static void reloadFromSave()
    {
        uiData::resetForTests();
        uiData::getInstance();
    }

    template <typename Child>
    static std::vector<Child*> childrenOf(engine::Node* parent)
    {
        std::vector<Child*> out;
        for (const auto& child : parent->getChildren())
            if (auto* c = dynamic_cast<Child*>(child.get())) out.push_back(c);
        return out;
    }
    static size_t childrenNamed(engine::Node* parent, const std::string& name)
    {
        return size_t(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                    [&](const auto& child) { return child->getName() == name; }));
    }
    // The screen that now runs, once the pending scene change has happened.
    template <typename Screen>
    static bool runningSceneShows()
    {
        step();
        engine::Scene* running = runningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<Screen*>(running->getChildren().front().get()) != nullptr;
    }
};
