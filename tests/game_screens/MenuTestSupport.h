#pragma once
// The logo, the main menu and the shops on the generated assets, with an
// audio backend that also records preloads and music, and the save file read
// back field by field.
#include "tests/game_screens/ScreenTestSupport.h"

#include "game/data/LoginCalendar.h"

#include "engine/ui/TextAtlas.h"
#include "game/data/MyDate.h"
#include "game/data/SaveLayout.h"

#include <cstring>

class MusicLog : public EffectLog {
public:
    explicit MusicLog(std::shared_ptr<std::vector<std::string>> lines) : EffectLog(lines), lines_(std::move(lines)) {}
    void preloadEffect(const std::string& f) override { lines_->push_back("preload " + f); }
    void playBackgroundMusic(const std::string& f, bool loop) override
    {
        lines_->push_back(std::string(loop ? "loopMusic " : "music ") + f);
    }

private:
    std::shared_ptr<std::vector<std::string>> lines_;
};

class MenuTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        engine::Audio::install(std::make_unique<MusicLog>(sounds));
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
    template <typename Screen> static Screen* screenOfRunningScene()
    {
        engine::Scene* running = runningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(running->getChildren().front().get());
    }
    template <typename Dialog> static std::vector<Dialog*> dialogsOver(engine::Node* parent)
    {
        std::vector<Dialog*> found;
        for (const auto& child : parent->getChildren())
            if (auto* d = dynamic_cast<Dialog*>(child.get())) found.push_back(d);
        return found;
    }
    // Sounds are played by their full paths: "effect" or "loopMusic" lines that end with the name.
    size_t played(const std::string& verb, const std::string& name) const
    {
        return size_t(std::count_if(sounds->begin(), sounds->end(), [&](const std::string& line) {
            return line.rfind(verb + " ", 0) == 0 && line.size() >= name.size() &&
                   line.compare(line.size() - name.size(), name.size(), name) == 0;
        }));
    }
    static void backKey(engine::KeyCode code = engine::KeyCode::Back)
    {
        events().dispatchKey(code, true);
        events().dispatchKey(code, false);
    }
};
