#pragma once
// The logo, the main menu and the shops on the generated assets, with the
// save file read back field by field.
#include "tests/game_screens/ScreenTestSupport.h"

#include "game/data/LoginCalendar.h"

#include "engine/ui/TextAtlas.h"
#include "game/data/MyDate.h"
#include "game/data/SaveLayout.h"

#include <cstring>

class MenuTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Today's daily reward counts as offered, so no calendar covers the menu.
        const int32_t day = today();
        if (int due = LoginCalendar::dueDay(day)) LoginCalendar::takeOffer(day, due);
    }

    // The 32-bit field at a byte offset of the save file on disk.
    int32_t savedField(size_t offset) const
    {
        const std::vector<char> bytes = saveBytes();
        if (bytes.size() != save_layout::kFileSize) {
            ADD_FAILURE() << "the save file holds " << bytes.size() << " bytes";
            return INT32_MIN;
        }
        int32_t value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    static int32_t today() { return calendar::today(); }
    static int32_t secondOfDayNow() { return calendar::secondOfDay(calendar::now()); }

    static std::string labelText(engine::Node* root, const std::string& name)
    {
        auto* label = dynamic_cast<engine::TextAtlas*>(find(root, name));
        return label ? label->getString() : "<no " + name + ">";
    }
    template <typename Screen>
    static Screen* screenOfRunningScene()
    {
        engine::Scene* running = runningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(running->getChildren().front().get());
    }
    template <typename Dialog>
    static std::vector<Dialog*> dialogsOver(engine::Node* parent)
    {
        std::vector<Dialog*> found;
        for (const auto& child : parent->getChildren())
            if (auto* d = dynamic_cast<Dialog*>(child.get())) found.push_back(d);
        return found;
    }
    // Sounds are played by their full paths: "effect" or "loopMusic" lines that end with the name.
    size_t played(const std::string& verb, const std::string& name) const
    {
        return sandbox.audio->played(verb, name);
    }
    static void backKey(engine::KeyCode code = engine::KeyCode::Back)
    {
        events().dispatchKey(code, true);
        events().dispatchKey(code, false);
    }
};
