#pragma once
// Typed, checked reading of one JSON object of a layout or particle file.
// Every getter records the key as known; finish() then reports any key that
// was never asked for (keys starting with '_' are notes and always allowed).
// The first problem found is kept as the error, prefixed with the object's path.
#include "engine/core/Math.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Geometry and colour numbers beyond this are treated as errors.
inline constexpr double kJsonNumberLimit = 1.0e6;

class JsonErrors {
public:
    bool ok() const { return message_.empty(); }
    const std::string& message() const { return message_; }
    // Keeps only the first error.
    void fail(const std::string& path, const std::string& what);

private:
    std::string message_;
};

class JsonObjectReader {
public:
    // `value` must outlive the reader. A value that is not an object fails at once.
    JsonObjectReader(const rapidjson::Value& value, std::string path, JsonErrors& errors);

    bool has(const char* key);
    const rapidjson::Value* raw(const char* key);

    // Each getter leaves `out` unchanged when the key is absent; a key that is
    // present with a bad value, or absent while required, fails.
    bool getString(const char* key, std::string& out, bool required = false);
    bool getBool(const char* key, bool& out, bool required = false);
    bool getInt(const char* key, int& out, int min, int max, bool required = false);
    bool getNumber(const char* key, float& out, double min, double max, bool required = false);
    bool getVec2(const char* key, Vec2& out, bool required = false);
    bool getSize(const char* key, Size& out, bool required = false);
    // A single number sets both.
    bool getScale(const char* key, float& sx, float& sy);
    bool getColor3(const char* key, Color3B& out);
    bool getColor4(const char* key, Color4B& out);
    // One of the given words.
    bool getEnum(const char* key, std::string& out, std::initializer_list<std::string_view> words);

    void fail(const std::string& what) { errors_.fail(path_, what); }
    bool ok() const { return errors_.ok(); }
    const std::string& path() const { return path_; }
    JsonErrors& errors() { return errors_; }
    // Reports unknown keys; returns ok().
    bool finish();

private:
    const rapidjson::Value* find(const char* key);
    bool numberAt(const rapidjson::Value& v, double& out) const;
    bool readNumberArray(const char* key, size_t count, double* out, double min, double max);
    // A present key holding `count` integers 0..255; `form` names the shape in the error, as "[r, g, b]".
    bool readByteArray(const char* key, size_t count, uint8_t* out, const char* form);

    // One bit per hash of each member's name: most keys asked for are absent,
    // and a clear bit answers that without comparing against every member.
    static uint64_t nameBit(const char* name, size_t length)
    {
        if (length == 0) return 1;
        const unsigned hash = unsigned(length) * 31u + uint8_t(name[0]) * 7u + uint8_t(name[length - 1]) * 3u;
        return uint64_t{1} << (hash & 63u);
    }

    const rapidjson::Value& value_;
    std::string path_;
    JsonErrors& errors_;
    std::vector<std::string_view> known_;
    uint64_t memberBits_ = 0;
    // The members (of the first 64) that a getter found: finish() compares the
    // others' names only.
    uint64_t foundMembers_ = 0;
};

// "line 3" style position for a parse error offset in text.
std::string describeJsonOffset(std::string_view text, size_t offset);

} // namespace engine
