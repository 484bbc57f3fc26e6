#pragma once
// A small ordered JSON value for writing layout, particle and data documents.
// Keys keep their insertion order and numbers print the same way on every run,
// so a document's bytes depend only on what was put in.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace content {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() : value_(nullptr) {}
    Json(bool b) : value_(b) {}
    Json(int i) : value_(static_cast<int64_t>(i)) {}
    Json(int64_t i) : value_(i) {}
    Json(double d) : value_(d) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(Array a) : value_(std::move(a)) {}

    static Json object()
    {
        Json j;
        j.value_ = Object{};
        return j;
    }
    static Json array() { return Json(Array{}); }
    static Json pair(double x, double y) { return Json(Array{Json(x), Json(y)}); }
    static Json rgb(int r, int g, int b) { return Json(Array{Json(r), Json(g), Json(b)}); }

    // Object access: sets (or replaces) a key and returns *this for chaining.
    Json& set(const std::string& key, Json value);
    bool has(const std::string& key) const;
    Json* find(const std::string& key);
    const Json* find(const std::string& key) const;

    // Array access.
    Json& push(Json value);
    size_t size() const;
    Json& operator[](size_t i);

    bool isObject() const { return std::holds_alternative<Object>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    const std::string* asString() const { return std::get_if<std::string>(&value_); }

    std::string dump() const; // indented, newline at the end

private:
    void write(std::string& out, int indent) const;
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> value_;
};

std::string formatNumber(double d);

} // namespace content
