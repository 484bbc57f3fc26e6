/*
 * Reads the members of one JSON object into typed outputs, checks their ranges and rejects keys
 * that were not asked for. The getters look members up through find, which records the name asked
 * for; finish compares the object with that record, so it must come after the last getter.
 * Failures go to a JsonErrors that keeps the first message, so a caller may read several keys and
 * check once. An absent optional key succeeds and leaves the output untouched, which lets callers
 * preset defaults.
 */
#include "engine/ui/detail/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// 1e+06 and -1 rather than 1000000.000000 and -1.000000.
std::string shortNumber(double d)
{
    char text[32];
    // %g keeps six significant digits, so 1234567 is shown as 1.23457e+06; its longest result fits
    // the buffer easily.
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

} // namespace

void JsonErrors::fail(const std::string& path, const std::string& what)
{
    // The first failure is kept because later ones may merely follow from it.
    if (!message_.empty()) return;
    message_ = path.empty() ? what : path + ": " + what;
}

JsonObjectReader::JsonObjectReader(const rapidjson::Value& value, std::string path, JsonErrors& errors)
    : value_(value), path_(std::move(path)), errors_(errors)
{
    if (!value_.IsObject()) {
        fail("expected an object");
        return;
    }
    // The bits of the member names are merged into one mask, which lets find dismiss most absent
    // keys without walking the object.
    for (auto it = value_.MemberBegin(); it != value_.MemberEnd(); ++it)
        memberBits_ |= nameBit(it->name.GetString(), it->name.GetStringLength());
    known_.reserve(32); // a layout node asks for about 25 keys: one allocation, not six
}

const rapidjson::Value* JsonObjectReader::find(const char* key)
{
    if (!value_.IsObject()) return nullptr;
    const std::string_view name(key);
    known_.push_back(name);
    // A clear bit proves the key absent. A set bit may come from another name, so the names are
    // still compared below.
    if ((memberBits_ & nameBit(name.data(), name.size())) == 0) return nullptr;
    size_t index = 0;
    for (auto it = value_.MemberBegin(); it != value_.MemberEnd(); ++it, ++index) {
        if (std::string_view(it->name.GetString(), it->name.GetStringLength()) == name) {
            // A 64-bit mask has no room for later members, and shifting that far would be
            // undefined; finish recognises those by name. With duplicate keys the first one is
            // returned.
            if (index < 64) foundMembers_ |= uint64_t{1} << index;
            return &it->value;
        }
    }
    return nullptr;
}

// Asking counts as knowing the key, so finish accepts it even if its value is not read.
bool JsonObjectReader::has(const char* key) { return find(key) != nullptr; }

const rapidjson::Value* JsonObjectReader::raw(const char* key) { return find(key); }

bool JsonObjectReader::getString(const char* key, std::string& out, bool required)
{
    const rapidjson::Value* v = find(key);
    if (!v) {
        if (required) fail(std::string("missing \"") + key + "\"");
        return !required;
    }
    if (!v->IsString()) {
        fail(std::string("\"") + key + "\" must be a string");
        return false;
    }
    // The length is passed along so that a string with a NUL inside is kept whole.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool JsonObjectReader::getBool(const char* key, bool& out, bool required)
{
    const rapidjson::Value* v = find(key);
    if (!v) {
        if (required) fail(std::string("missing \"") + key + "\"");
        return !required;
    }
    if (!v->IsBool()) {
        fail(std::string("\"") + key + "\" must be true or false");
        return false;
    }
    out = v->GetBool();
    return true;
}

bool JsonObjectReader::getInt(const char* key, int& out, int min, int max, bool required)
{
    const rapidjson::Value* v = find(key);
    if (!v) {
        if (required) fail(std::string("missing \"") + key + "\"");
        return !required;
    }
    // 3.0 is refused because it is stored as a double. 5000000000 passes here and fails the range
    // check below, which names the limits, before the narrowing to int could change it.
    if (!v->IsInt64()) {
        fail(std::string("\"") + key + "\" must be an integer");
        return false;
    }
    int64_t n = v->GetInt64();
    if (n < min || n > max) {
        fail(std::string("\"") + key + "\" is " + std::to_string(n) + ", outside " + std::to_string(min) +
             ".." + std::to_string(max));
        return false;
    }
    out = int(n);
    return true;
}

// Integers count as numbers too. The output may be written even when the result is false, so
// callers pass a local variable or buffer.
bool JsonObjectReader::numberAt(const rapidjson::Value& v, double& out) const
{
    if (!v.IsNumber()) return false;
    out = v.GetDouble();
    return std::isfinite(out);
}

bool JsonObjectReader::getNumber(const char* key, float& out, double min, double max, bool required)
{
    const rapidjson::Value* v = find(key);
    if (!v) {
        if (required) fail(std::string("missing \"") + key + "\"");
        return !required;
    }
    double d = 0;
    if (!numberAt(*v, d)) {
        fail(std::string("\"") + key + "\" must be a number");
        return false;
    }
    if (d < min || d > max) {
        fail(std::string("\"") + key + "\" is " + shortNumber(d) + ", outside " + shortNumber(min) + ".." +
             shortNumber(max));
        return false;
    }
    out = float(d);
    return true;
}

bool JsonObjectReader::readNumberArray(const char* key, size_t count, double* out, double min, double max)
{
    const rapidjson::Value* v = find(key);
    // An absent key is a success that fills nothing, so callers with an uninitialised buffer must
    // test has first.
    if (!v) return true;
    // The size is checked before indexing, as an element past the end must not be accessed.
    if (!v->IsArray() || v->Size() != count) {
        fail(std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!numberAt((*v)[i], out[i]) || out[i] < min || out[i] > max) {
            fail(std::string("\"") + key + "\" must be an array of " + std::to_string(count) +
                 " numbers within " + shortNumber(min) + ".." + shortNumber(max));
            return false;
        }
    }
    return true;
}

bool JsonObjectReader::getVec2(const char* key, Vec2& out, bool required)
{
    if (required && !has(key)) {
        fail(std::string("missing \"") + key + "\"");
        return false;
    }
    double d[2];
    // Without this return, the unfilled d would be copied into the output.
    if (!has(key)) return true;
    if (!readNumberArray(key, 2, d, -kJsonNumberLimit, kJsonNumberLimit)) return false;
    out = Vec2(float(d[0]), float(d[1]));
    return true;
}

bool JsonObjectReader::getSize(const char* key, Size& out, bool required)
{
    if (required && !has(key)) {
        fail(std::string("missing \"") + key + "\"");
        return false;
    }
    if (!has(key)) return true;
    double d[2];
    // The lower limit is 0: an empty size is accepted, a negative side is not.
    if (!readNumberArray(key, 2, d, 0, kJsonNumberLimit)) return false;
    out = Size(float(d[0]), float(d[1]));
    return true;
}

bool JsonObjectReader::getScale(const char* key, float& sx, float& sy)
{
    const rapidjson::Value* v = find(key);
    if (!v) return true;
    double d = 0;
    // One number sets both axes: 2 gives 2 and 2, while [2, 0.5] sets them separately.
    if (numberAt(*v, d)) {
        if (std::fabs(d) > kJsonNumberLimit) {
            fail(std::string("\"") + key + "\" is out of range");
            return false;
        }
        sx = sy = float(d);
        return true;
    }
    double p[2];
    // Checked here so that the message names both accepted forms; readNumberArray would mention
    // just the array.
    if (!v->IsArray()) {
        fail(std::string("\"") + key + "\" must be a number or an array of 2 numbers");
        return false;
    }
    if (!readNumberArray(key, 2, p, -kJsonNumberLimit, kJsonNumberLimit)) return false;
    sx = float(p[0]);
    sy = float(p[1]);
    return true;
}

bool JsonObjectReader::readByteArray(const char* key, size_t count, uint8_t* out, const char* form)
{
    const rapidjson::Value* v = find(key);
    // Unlike in readNumberArray, an absent key is a failure here; the colour getters return before
    // the call in that case. The loop stops at the first bad element, and a range error gives the
    // same message as a wrong length.
    bool good = v && v->IsArray() && v->Size() == count;
    for (rapidjson::SizeType i = 0; good && i < count; ++i) {
        const auto& e = (*v)[i];
        good = e.IsInt() && e.GetInt() >= 0 && e.GetInt() <= 255;
        if (good) out[i] = uint8_t(e.GetInt());
    }
    if (!good) fail(std::string("\"") + key + "\" must be " + form + " with integers 0..255");
    return good;
}

bool JsonObjectReader::getColor3(const char* key, Color3B& out)
{
    if (!has(key)) return true;
    uint8_t c[3];
    if (!readByteArray(key, 3, c, "[r, g, b]")) return false;
    out = Color3B{c[0], c[1], c[2]};
    return true;
}

bool JsonObjectReader::getColor4(const char* key, Color4B& out)
{
    if (!has(key)) return true;
    uint8_t c[4];
    if (!readByteArray(key, 4, c, "[r, g, b, a]")) return false;
    out = Color4B{c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonObjectReader::getEnum(const char* key, std::string& out,
                               std::initializer_list<std::string_view> words)
{
    std::string word;
    if (!has(key)) return true;
    if (!getString(key, word)) return false;
    // The match is exact, including case, and the output changes only on a match.
    if (std::find(words.begin(), words.end(), word) == words.end()) {
        std::string list;
        for (auto w : words) list += (list.empty() ? "" : ", ") + std::string(w);
        fail(std::string("\"") + key + "\" is \"" + word + "\", expected one of " + list);
        return false;
    }
    out = word;
    return true;
}

bool JsonObjectReader::finish()
{
    // After an earlier failure the search is pointless, since its message would be dropped.
    if (!ok() || !value_.IsObject()) return ok();
    size_t index = 0;
    for (auto it = value_.MemberBegin(); it != value_.MemberEnd(); ++it, ++index) {
        // Members that find returned are passed over cheaply. The rest are compared by name, which
        // also accepts a repeat of a known key.
        if (index < 64 && (foundMembers_ >> index & 1)) continue;
        std::string_view key(it->name.GetString(), it->name.GetStringLength());
        // Keys that begin with an underscore are accepted unread.
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            fail("unknown key \"" + std::string(key) + "\"");
            break;
        }
    }
    return ok();
}

std::string describeJsonOffset(std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(offset), '\n'));
    return "line " + std::to_string(line);
}

} // namespace engine
