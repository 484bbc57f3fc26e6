#pragma once
// Small helpers of the dialog tests: finding a dialog among a node's
// children, reading the save file's words, the music heard.
#include "tests/game_screens/ScreenTestSupport.h"

#include "engine/core/Texture.h"

class DialogTest : public ScreenTest {
protected:
    // The first direct child of that type, or null.
    template <typename T>
    static T* childOf(engine::Node* parent)
    {
        if (!parent) return nullptr;
        for (const auto& child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    template <typename T>
    static size_t countOf(engine::Node* parent)
    {
        size_t n = 0;
        if (parent)
            for (const auto& child : parent->getChildren()) n += dynamic_cast<T*>(child.get()) != nullptr;
        return n;
    }
    static engine::Button* buttonIn(engine::Node* root, const std::string& name)
    {
        return dynamic_cast<engine::Button*>(find(root, name));
    }
    // The picture a button shows when it is not pressed, by file name.
    static std::string normalPicture(engine::Button* button)
    {
        if (!button || !button->getNormalTexture()) return {};
        const std::string& key = button->getNormalTexture()->key();
        const size_t slash = key.rfind('/');
        return slash == std::string::npos ? key : key.substr(slash + 1);
    }
    // A little-endian word of the save file as last written; -1 past its end.
    int32_t savedWord(size_t offset) const
    {
        const std::vector<char> bytes = saveBytes();
        if (offset + 4 > bytes.size()) return -1;
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[offset + size_t(i)]);
        return int32_t(value);
    }
    // "music <name>": the track started, looped or not; "volume <v>": the music volume set.
    size_t musicCount(const std::string& line) const
    {
        if (line.rfind("music ", 0) == 0) {
            const std::string name = line.substr(6);
            return sandbox.audio->played("music", name) + sandbox.audio->played("loopMusic", name);
        }
        return size_t(std::count(sounds->begin(), sounds->end(), line));
    }
    // Lets an open effect end (0.4 s) so that buttons stand at full size.
    static void settle() { stepSeconds(0.5f); }
};
