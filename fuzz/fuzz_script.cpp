// libFuzzer target for the desktop host's input scripts: any text must parse
// into steps or name its first bad line, never crash; the steps that parse
// are played against a stand-in for the host for a bounded number of frames,
// and every touch they make is at finite coordinates. Seeds: fuzz/corpus/script/.
#include "hosts/desktop/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using diffcase::host::ScriptStep;

class StandIn : public diffcase::host::ScriptTarget {
public:
    void touches(engine::TouchPhase, const std::vector<int>& ids,
                 const std::vector<engine::Vec2>& design) override
    {
        if (ids.size() != design.size() || ids.empty()) __builtin_trap();
        for (const auto& p : design)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
    void backKey() override {}
    void enterBackground() override { ++away; }
    void enterForeground() override
    {
        if (--away < 0) __builtin_trap();
    }
    void screenshot(const std::string&) override {}
    void quit() override { quitted = true; }
    std::optional<engine::Vec2> widgetCentre(const std::string& name) override
    {
        if (name.empty()) __builtin_trap();
        if (name.size() % 2) return std::nullopt;
        return engine::Vec2(360, 640);
    }
    std::vector<engine::Vec2> differenceCentres() override { return {{100, 200}, {300, 400}}; }

    int away = 0;
    bool quitted = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    diffcase::host::ParsedScript parsed = diffcase::host::parseInputScript(text);
    if (!parsed.error.empty()) {
        if (parsed.error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    int lastLine = 0;
    for (const ScriptStep& step : parsed.steps) {
        if (step.line <= lastLine || step.frames < 0) __builtin_trap();
        lastLine = step.line;
    }

    diffcase::host::ScriptPlayer player(std::move(parsed.steps));
    StandIn host;
    for (int frame = 0; frame < 5000 && !player.finished() && !host.quitted; ++frame) player.frame(host);
    return 0;
}
