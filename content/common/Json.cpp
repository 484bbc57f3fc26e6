/*
 * Holds one JSON value in a variant and turns it into indented text. Callers start from an empty
 * object or array, fill it through set and push, which return the same value for chaining, then
 * call dump. dump starts write at indent 0, and write calls itself for nested values, appending to
 * one shared string.
 */
#include "content/common/Json.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace content {

// Rounds to three decimals and cuts what carries no information: 2.5 prints as "2.500" and ends as
// "2.5". Infinity and NaN throw, since JSON has no form for them.
std::string formatNumber(double d)
{
    if (!std::isfinite(d)) throw std::runtime_error("a JSON number must be finite");
    double rounded = std::round(d * 1000.0) / 1000.0;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    // The point stops the loop above, so 100 goes from "100.000" to "100." and keeps its own
    // zeros.
    if (s.back() == '.') s.pop_back();
    return s;
}

// Needs an object: std::get throws on other kinds, also on a default-constructed value, which is
// null. An existing key keeps its place and takes the new value, so keys stay unique.
Json& Json::set(const std::string& key, Json value)
{
    auto& object = std::get<Object>(value_);
    for (auto& [k, v] : object)
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    object.emplace_back(key, std::move(value));
    return *this;
}

bool Json::has(const std::string& key) const { return find(key) != nullptr; }

// Returns null both for a missing key and for a value that is no object. The pointer leads into
// the object's vector, so adding a key later can invalidate it.
Json* Json::find(const std::string& key)
{
    auto* object = std::get_if<Object>(&value_);
    if (!object) return nullptr;
    for (auto& [k, v] : *object)
        if (k == key) return &v;
    return nullptr;
}

const Json* Json::find(const std::string& key) const { return const_cast<Json*>(this)->find(key); }

Json& Json::push(Json value)
{
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

size_t Json::size() const
{
    if (auto* a = std::get_if<Array>(&value_)) return a->size();
    if (auto* o = std::get_if<Object>(&value_)) return o->size();
    return 0;
}

Json& Json::operator[](size_t i) { return std::get<Array>(value_).at(i); }

static void writeString(std::string& out, const std::string& s)
{
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up are copied unchanged; as negative chars they
    // would pass the test for control characters below.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// Arrays of plain values (positions, colours) stay on one line; the rest is indented.
static bool isFlat(const Json::Array& a)
{
    for (const Json& j : a)
        if (j.isArray() || j.isObject()) return false;
    return true;
}

void Json::write(std::string& out, int indent) const
{
    // The caller has already indented the line this value starts on; pad is for the children's
    // lines, closePad for the closing bracket.
    std::string pad(static_cast<size_t>(indent + 2), ' ');
    std::string closePad(static_cast<size_t>(indent), ' ');
    if (std::holds_alternative<std::nullptr_t>(value_)) out += "null";
    else if (auto* b = std::get_if<bool>(&value_)) out += *b ? "true" : "false";
    else if (auto* i = std::get_if<int64_t>(&value_)) out += std::to_string(*i);
    else if (auto* d = std::get_if<double>(&value_)) out += formatNumber(*d);
    else if (auto* s = std::get_if<std::string>(&value_)) writeString(out, *s);
    else if (auto* a = std::get_if<Array>(&value_)) {
        if (a->empty()) {
            out += "[]";
            return;
        }
        if (isFlat(*a)) {
            out += '[';
            for (size_t k = 0; k < a->size(); ++k) {
                if (k) out += ", ";
                (*a)[k].write(out, indent);
            }
            out += ']';
            return;
        }
        out += "[\n";
        for (size_t k = 0; k < a->size(); ++k) {
            out += pad;
            (*a)[k].write(out, indent + 2);
            out += k + 1 < a->size() ? ",\n" : "\n";
        }
        out += closePad + "]";
    } else {
        const auto& o = std::get<Object>(value_);
        if (o.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (size_t k = 0; k < o.size(); ++k) {
            out += pad;
            writeString(out, o[k].first);
            out += ": ";
            o[k].second.write(out, indent + 2);
            out += k + 1 < o.size() ? ",\n" : "\n";
        }
        out += closePad + "}";
    }
}

std::string Json::dump() const
{
    std::string out;
    write(out, 0);
    out += '\n';
    return out;
}

} // namespace content
