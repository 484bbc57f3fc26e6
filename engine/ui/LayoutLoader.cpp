/*
 * Turns layout JSON into a node tree with an optional timeline, or into an empty Layout on
 * failure. Both loader entry points create a fresh LayoutReadContext and pass through
 * readLayoutText, where problems are recorded in ctx.errors. Their last step, finish, turns a
 * recorded error into lastError_ and a log line. ctx.files works as a stack whose top is the file
 * being read.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/detail/LayoutReader.h"

#include <rapidjson/error/en.h>

#include <vector>

namespace engine {

namespace {

// One message per thread: it must be read on the thread that loaded, and before the next load
// there replaces or clears it.
thread_local std::string lastError_;

Layout finish(Layout layout, LayoutReadContext& ctx, const std::string& file)
{
    if (!ctx.errors.ok()) {
        lastError_ = "layout " + file + ": " + ctx.errors.message();
        log("%s", lastError_.c_str());
        return {};
    }
    lastError_.clear();
    return layout;
}

} // namespace

Layout LayoutLoader::load(const std::string& file)
{
    LayoutReadContext ctx;
    Layout layout = readLayoutFile(file, ctx);
    return finish(std::move(layout), ctx, file);
}

Layout LayoutLoader::loadFromString(std::string_view text, const std::string& file)
{
    LayoutReadContext ctx;
    ctx.files.push_back(file);
    Layout layout = readLayoutText(text, ctx);
    return finish(std::move(layout), ctx, file);
}

const std::string& LayoutLoader::lastError() { return lastError_; }

Layout readLayoutFile(const std::string& file, LayoutReadContext& ctx)
{
    // Looked up separately so that a missing file and an unreadable one give different messages.
    if (FileUtils::getInstance().fullPathForFilename(file).empty()) {
        ctx.errors.fail("", "file not found");
        return {};
    }
    auto bytes = FileUtils::getInstance().readFile(file);
    if (!bytes) {
        ctx.errors.fail("", "file cannot be read");
        return {};
    }
    ctx.files.push_back(file);
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Layout layout = readLayoutText(text, ctx);
    // Popped on failure too, since readLayoutText returns normally; the caller's file is on top
    // again.
    ctx.files.pop_back();
    return layout;
}

Layout readLayoutText(std::string_view text, LayoutReadContext& ctx)
{
    // Parsed in place in a copy of the text: strings are left where they are
    // instead of copied out (a third of the parse of a large layout). Iterative:
    // deeply nested input cannot exhaust the stack. A NUL byte ends the text, as
    // it does for the reader from a length.
    std::vector<char> buffer;
    buffer.reserve(text.size() + 1);
    buffer.assign(text.begin(), text.end());
    // Parsing in place needs the terminator. The document's strings point into this buffer, so it
    // must outlive doc.
    buffer.push_back('\0');
    rapidjson::Document doc;
    doc.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
    if (doc.HasParseError()) {
        // The line is counted in the original text because parsing in place rewrites the buffer.
        ctx.errors.fail("", std::string("bad JSON at ") + describeJsonOffset(text, doc.GetErrorOffset()) +
                                ": " + rapidjson::GetParseError_En(doc.GetParseError()));
        return {};
    }
    JsonObjectReader r(doc, "", ctx.errors);
    int version = 0;
    if (!r.getInt("version", version, 1, 1, true)) return {};
    const rapidjson::Value* rootValue = r.raw("root");
    if (!rootValue) {
        r.fail("missing \"root\"");
        return {};
    }
    const rapidjson::Value* timelineValue = r.raw("timeline");
    // The timeline is asked for before this check, otherwise its key would be reported as unknown.
    if (!r.finish()) return {};

    Layout layout;
    layout.root = readNodeTree(*rootValue, "root", 0, ctx);
    // Failures in the tree show in ctx.errors, so that is tested rather than the returned root; a
    // partly read tree is dropped.
    if (!ctx.errors.ok()) return {};
    if (timelineValue) {
        const std::string& file = ctx.files.empty() ? std::string() : ctx.files.back();
        RefPtr<TimelineData> data = readTimeline(*timelineValue, file, ctx.errors);
        if (!ctx.errors.ok()) return {};
        layout.timeline = Timeline::create(data.get());
    }
    return layout;
}

} // namespace engine
