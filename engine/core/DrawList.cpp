/*
 * Saves a recorded frame as a text list with PNG textures, loads it back, replays it and measures
 * how much it paints. Writing and reading share the table of command names and the texture file
 * naming, and must agree on the order of the fields in a line. Loading first parses the whole list
 * and then resolves texture numbers to pointers, so quads depend on the textures this list owns.
 * Replay and the area measure walk the same commands in order, since clips and stencils act on
 * what follows them.
 */
#include "engine/core/DrawList.h"

#include "engine/platform/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

using Command = RecordingRenderer::Command;

// Indexed by Command::Kind, so the order must match that enum: writing looks the name up by kind,
// and reading turns a name's position back into the kind.
const char* const kKindNames[] = {
    "quad",        "push-clip",  "pop-clip",         "stencil",        "stencil-content",
    "stencil-end", "transition", "transition-layer", "transition-end", "backdrop-end"};
constexpr int kKinds = int(sizeof(kKindNames) / sizeof(kKindNames[0]));

// Returns false so that a caller can report and leave in one statement; a null error pointer just
// drops the text.
bool fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

std::string textureFile(const std::string& folder, size_t index)
{
    return (std::filesystem::path(folder) / ("texture-" + std::to_string(index) + ".png")).string();
}

struct Box {
    float x0, y0, x1, y1;
};

// Boxes that do not meet come out reversed instead of empty: x ranges 0 to 10 and 20 to 30 give x0
// = 20 and x1 = 10. Callers must test for that before using the size.
Box intersect(const Box& a, const Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

} // namespace

bool DrawList::write(const RecordingRenderer& recorded, const std::string& folder, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(error, "cannot make the folder " + folder + ": " + ec.message());
    std::map<const Texture*, size_t> index;
    std::ostringstream out;
    // Nine significant digits are enough for a float to come back from text with exactly the same
    // value.
    out.precision(9);
    const FrameInfo& f = recorded.lastFrame();
    out << "frame " << f.designVisibleSize.width << ' ' << f.designVisibleSize.height << ' '
        << f.designVisibleOrigin.x << ' ' << f.designVisibleOrigin.y << ' ' << f.surfaceSize.width << ' '
        << f.surfaceSize.height << ' ' << int(f.clearColor.r) << ' ' << int(f.clearColor.g) << ' '
        << int(f.clearColor.b) << ' ' << int(f.clearColor.a) << '\n';
    for (const Command& c : recorded.commands()) {
        out << kKindNames[c.kind];
        switch (c.kind) {
        case Command::Quad: {
            long texture = -1;
            if (c.quad.texture) {
                auto found = index.find(c.quad.texture);
                // A texture is written once, when the first quad uses it, and numbered in that
                // order. The numbers thus run 0, 1, 2 without gaps, which read relies on. The file
                // name and the map entry both take index.size() before the insertion, so they
                // agree.
                if (found == index.end()) {
                    std::vector<uint8_t> pixels;
                    const Texture& t = *c.quad.texture;
                    if (!t.readPixels(pixels))
                        return fail(error, "the texture '" + t.key() + "' has no pixels to write");
                    const std::string file = textureFile(folder, index.size());
                    if (!Image::writePng(file, t.width(), t.height(), pixels.data()))
                        return fail(error, "cannot write " + file);
                    found = index.emplace(c.quad.texture, index.size()).first;
                }
                texture = long(found->second);
            }
            out << ' ' << texture << ' ' << int(c.quad.blend);
            for (const auto& p : c.quad.corners) out << ' ' << p.x << ' ' << p.y;
            for (const auto& p : c.quad.uv) out << ' ' << p.x << ' ' << p.y;
            out << ' ' << c.quad.r << ' ' << c.quad.g << ' ' << c.quad.b << ' ' << c.quad.a;
            break;
        }
        case Command::PushClip:
            out << ' ' << c.clip.origin.x << ' ' << c.clip.origin.y << ' ' << c.clip.size.width << ' '
                << c.clip.size.height;
            break;
        case Command::StencilBegin: out << ' ' << int(c.inverted) << ' ' << c.threshold; break;
        case Command::TransitionBegin: out << ' ' << int(c.transitionKind) << ' ' << c.progress; break;
        case Command::TransitionLayer: out << ' ' << c.layer; break;
        default: break;
        }
        out << '\n';
    }
    // The list is written last, from memory. If a texture fails above, the function has returned
    // and a list.txt from an earlier run is still untouched.
    const std::string listFile = (std::filesystem::path(folder) / "list.txt").string();
    std::ofstream file(listFile, std::ios::binary | std::ios::trunc);
    file << out.str();
    // Closing flushes the buffered text, so a failure at that point also shows in the stream state
    // tested next.
    file.close();
    if (!file) return fail(error, "cannot write " + listFile);
    return true;
}

bool DrawList::read(const std::string& folder, std::string* error)
{
    commands.clear();
    textures.clear();
    const std::string listFile = (std::filesystem::path(folder) / "list.txt").string();
    std::ifstream in(listFile, std::ios::binary);
    if (!in) return fail(error, "cannot read " + listFile);
    std::string line;
    int lineNumber = 0;
    // Errors name the file and line, such as "list.txt:3: malformed quad" after the folder.
    auto bad = [&](const std::string& why) {
        return fail(error, listFile + ":" + std::to_string(lineNumber) + ": " + why);
    };
    if (!std::getline(in, line)) return bad("empty");
    ++lineNumber;
    {
        std::istringstream s(line);
        std::string word;
        int r, g, b, a;
        if (!(s >> word) || word != "frame" ||
            !(s >> frame.designVisibleSize.width >> frame.designVisibleSize.height >>
              frame.designVisibleOrigin.x >> frame.designVisibleOrigin.y >> frame.surfaceSize.width >>
              frame.surfaceSize.height >> r >> g >> b >> a))
            return bad("the first line is not a frame");
        frame.clearColor = Color4B{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    }
    std::vector<long> textureOf; // per command, -1 for none
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream s(line);
        std::string word;
        // Blank lines are skipped but still counted, so reported numbers match the file.
        if (!(s >> word)) continue;
        // An unknown word makes std::find return the end of the table, which is the position
        // kKinds.
        const int kind = int(std::find(kKindNames, kKindNames + kKinds, word) - kKindNames);
        if (kind == kKinds) return bad("unknown command '" + word + "'");
        Command c{};
        c.kind = Command::Kind(kind);
        long texture = -1;
        bool ok = true;
        switch (c.kind) {
        case Command::Quad: {
            int blend = 0;
            ok = bool(s >> texture >> blend);
            for (auto& p : c.quad.corners) ok = ok && (s >> p.x >> p.y);
            for (auto& p : c.quad.uv) ok = ok && (s >> p.x >> p.y);
            ok = ok && (s >> c.quad.r >> c.quad.g >> c.quad.b >> c.quad.a);
            // The number is checked along with the rest of the line; a command with another blend
            // value is rejected below and never stored.
            ok = ok && (blend == 0 || blend == 1) && texture >= -1;
            c.quad.blend = BlendMode(blend);
            break;
        }
        case Command::PushClip:
            ok = bool(s >> c.clip.origin.x >> c.clip.origin.y >> c.clip.size.width >> c.clip.size.height);
            break;
        case Command::StencilBegin: {
            int inverted = 0;
            ok = bool(s >> inverted >> c.threshold);
            c.inverted = inverted != 0;
            break;
        }
        case Command::TransitionBegin: {
            int k = 0;
            ok = bool(s >> k >> c.progress);
            c.transitionKind = TransitionKind(k);
            break;
        }
        case Command::TransitionLayer: ok = bool(s >> c.layer); break;
        default: break;
        }
        if (!ok) return bad("malformed " + word);
        commands.push_back(c);
        textureOf.push_back(texture);
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        const long t = textureOf[i];
        if (t < 0) continue;
        // Loads files in order up to the number asked for. If the first textured quad names 2,
        // files 0, 1 and 2 are read now and later quads reuse them. A number past the last file
        // ends in an error at the first missing one.
        while (textures.size() <= size_t(t)) {
            const std::string file = textureFile(folder, textures.size());
            std::ifstream png(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)),
                                       std::istreambuf_iterator<char>());
            Image image;
            // A file that cannot be opened yields no bytes, so it is caught here too.
            if (bytes.empty() || !image.decodePng(bytes.data(), bytes.size()))
                return fail(error, "cannot read the texture " + file);
            textures.push_back(Texture::create(std::move(image), file));
        }
        // The quad holds a plain pointer. It survives growth of the vector, which moves the
        // references and not the textures, but not the clearing of textures.
        commands[i].quad.texture = textures[size_t(t)].get();
    }
    return true;
}

void DrawList::replay(Renderer& renderer, bool backdrop) const
{
    renderer.beginFrame(frame);
    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::Quad: renderer.drawQuad(c.quad); break;
        case Command::PushClip: renderer.pushClipRect(c.clip); break;
        case Command::PopClip: renderer.popClipRect(); break;
        case Command::StencilBegin: renderer.beginStencil(c.inverted, c.threshold); break;
        case Command::StencilContent: renderer.beginStencilContent(); break;
        case Command::StencilEnd: renderer.endStencil(); break;
        case Command::TransitionBegin: renderer.beginTransition(c.transitionKind, c.progress); break;
        case Command::TransitionLayer: renderer.beginTransitionLayer(c.layer); break;
        case Command::TransitionEnd: renderer.endTransition(); break;
        case Command::BackdropEnd:
            if (backdrop) renderer.endBackdrop();
            break;
        }
    }
    renderer.endFrame();
}

// Overlapping quads count each time, so the result can exceed 1. With a visible area of 100 by
// 200, one full quad and one of 50 by 200 give (20000 + 10000) / 20000 = 1.5.
double DrawList::surfacesCovered() const
{
    const Size visible = frame.designVisibleSize;
    if (visible.width <= 0 || visible.height <= 0) return 0;
    const Vec2 o = frame.designVisibleOrigin;
    // The visible area is the bottom clip. PopClip leaves it in place, so clips.back() is valid
    // even after an unmatched pop.
    std::vector<Box> clips{{o.x, o.y, o.x + visible.width, o.y + visible.height}};
    int stencilMask = 0; // inside a stencil's mask: those quads draw no colour
    double area = 0;
    for (const Command& c : commands) {
        switch (c.kind) {
        case Command::PushClip:
            // Each entry is already cut by the one below it, so the top alone gives the effective
            // clip.
            clips.push_back(
                intersect(clips.back(), {c.clip.minX(), c.clip.minY(), c.clip.maxX(), c.clip.maxY()}));
            break;
        case Command::PopClip:
            if (clips.size() > 1) clips.pop_back();
            break;
        case Command::StencilBegin: ++stencilMask; break;
        case Command::StencilContent:
        case Command::StencilEnd: stencilMask = 0; break;
        case Command::Quad: {
            if (stencilMask > 0) break;
            // The box grows from the first corner to hold all of them. A rotated quad therefore
            // counts for more than it covers: a square of side 10 turned by 45 degrees has a box
            // of area 200, not 100.
            Box b{c.quad.corners[0].x, c.quad.corners[0].y, c.quad.corners[0].x, c.quad.corners[0].y};
            for (const auto& p : c.quad.corners) {
                b.x0 = std::min(b.x0, p.x);
                b.y0 = std::min(b.y0, p.y);
                b.x1 = std::max(b.x1, p.x);
                b.y1 = std::max(b.y1, p.y);
            }
            b = intersect(b, clips.back());
            // Both sides must be positive: two reversed sides would multiply to a positive area.
            if (b.x1 > b.x0 && b.y1 > b.y0) area += double(b.x1 - b.x0) * double(b.y1 - b.y0);
            break;
        }
        default: break;
        }
    }
    return area / (double(visible.width) * double(visible.height));
}

size_t DrawList::quadCount() const
{
    return size_t(std::count_if(commands.begin(), commands.end(),
                                [](const Command& c) { return c.kind == Command::Quad; }));
}

} // namespace engine
