// diff2level: makes a level from two hand-drawn pictures. It finds the changed regions,
// puts a block around each, copies both pictures into the asset root and writes the
// level's layout; or it explains why the pictures cannot make a fair level.
//
//   diff2level <asset-root> <chapter> <level> <upper.png> <lower.png> [options]
//     --threshold N   a pixel differs when a channel moves by more than N (default 0)
//     --clue B:K      block B (1..5, as printed) carries clue K (1..5) of the chapter
//
// Check the result with `levelcheck <asset-root> <chapter> <level>`.

#include "content/checker/DiffDetect.h"
#include "content/common/FileOutput.h"
#include "content/levels/FontCaches.h"
#include "content/levels/Level.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/LevelLayout.h"
#include "engine/platform/Image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace content;

namespace {

// A file that cannot be opened gives an empty string, not an exception; the caller treats empty as
// unreadable.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Hands back the raw file bytes along with the decoded image: the image is for finding
// differences, the bytes are what gets written into the asset root.
bool load(const std::string& path, engine::Image& image, std::string& bytes)
{
    bytes = readFile(path);
    // The emptiness test comes first, so the decoder never sees an empty buffer and the message
    // below can tell an unreadable file from one that does not decode.
    if (bytes.empty() || !image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        std::fprintf(stderr, "diff2level: %s: %s\n", path.c_str(),
                     bytes.empty() ? "cannot be read" : image.error().c_str());
        return false;
    }
    return true;
}

} // namespace

// Exit codes: 0 when the level is written, 2 for bad arguments, including a clue for a block that
// was not found, and 1 when reading, detecting or writing fails. All checks come before the first
// write, so rejected pictures leave the asset root untouched.
int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: diff2level <asset-root> <chapter> <level> <upper.png> <lower.png> "
                             "[--threshold N] [--clue B:K]\n");
        return 2;
    }
    // A clue block of -1 means that no clue was asked for. Block numbers are 1-based on the
    // command line and 0-based here.
    int chapter = 0, level = 0, clueBlock = -1, clueNumber = 0;
    checker::DetectOptions options;
    try {
        chapter = std::stoi(argv[2]);
        level = std::stoi(argv[3]);
        for (int i = 6; i < argc; ++i) {
            std::string a = argv[i];
            // An option given last without its value fails the i + 1 test and ends up in the final
            // branch as a bad argument.
            if (a == "--threshold" && i + 1 < argc) {
                options.threshold = std::stoi(argv[++i]);
            } else if (a == "--clue" && i + 1 < argc) {
                std::string v = argv[++i];
                size_t colon = v.find(':');
                if (colon == std::string::npos) throw std::invalid_argument(v);
                // "2:3" becomes block index 1 with clue number 3.
                clueBlock = std::stoi(v.substr(0, colon)) - 1;
                clueNumber = std::stoi(v.substr(colon + 1));
            } else {
                throw std::invalid_argument(a);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "diff2level: bad argument %s\n", e.what());
        return 2;
    }
    if (chapter < 0 || chapter >= levels::chapterCount || level < 0 || level >= levels::levelsPerChapter ||
        (clueBlock >= 0 && (clueNumber < 1 || clueNumber > 5))) {
        std::fprintf(stderr, "diff2level: chapters are 0..19, levels 0..9, clues 1..5\n");
        return 2;
    }
    engine::Image upper, lower;
    std::string upperBytes, lowerBytes;
    if (!load(argv[4], upper, upperBytes) || !load(argv[5], lower, lowerBytes)) return 1;
    checker::Detection d =
        checker::detectDifferences({upper.width(), upper.height(), upper.pixels().data()},
                                   {lower.width(), lower.height(), lower.pixels().data()}, options);
    // The blocks are printed before the error is looked at, so any that were found are shown even
    // when the pictures are refused. Each block is paired with the region of the same index.
    for (size_t i = 0; i < d.blocks.size(); ++i)
        std::printf("block %zu: %dx%d at (%d, %d), change %dx%d\n", i + 1, d.blocks[i].w, d.blocks[i].h,
                    d.blocks[i].x, d.blocks[i].y, d.regions[i].w, d.regions[i].h);
    if (!d.ok()) {
        std::fprintf(stderr, "diff2level: %s\n", d.error.c_str());
        return 1;
    }
    if (upper.width() != levels::pictureWidth || upper.height() != levels::pictureHeight) {
        std::fprintf(
            stderr,
            "diff2level: level pictures are %d x %d (each fills half the play area), these are %d x %d\n",
            levels::pictureWidth, levels::pictureHeight, upper.width(), upper.height());
        return 1;
    }
    // This can be checked only now, because the number of blocks is known only after detection.
    // The cast keeps the comparison signed; as an unsigned value, -1 would look like a huge index.
    if (clueBlock >= static_cast<int>(d.blocks.size())) {
        std::fprintf(stderr, "diff2level: there is no block %d for the clue\n", clueBlock + 1);
        return 2;
    }
    std::vector<objects::Box> blocks;
    for (const auto& b : d.blocks) blocks.push_back({double(b.x), double(b.y), double(b.w), double(b.h)});
    try {
        std::filesystem::path root = argv[1];
        // Writing the bytes as they were read keeps both pictures free of any change from
        // re-encoding.
        writeFile(root / levels::upperPicturePath(chapter, level), upperBytes);
        writeFile(root / levels::lowerPicturePath(chapter, level), lowerBytes);
        writeFile(root / levels::layoutPath(chapter, level),
                  levels::levelLayout(chapter, level, blocks, clueBlock, clueNumber));
        // The clue digits have one path for all levels, so they are drawn only when absent and an
        // existing picture is kept.
        if (!std::filesystem::exists(root / levels::clueDigitsPath))
            writeFile(root / levels::clueDigitsPath, levels::drawClueDigits()->pngBytes());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "diff2level: %s\n", e.what());
        return 1;
    }
    levels::releaseFontCaches();
    std::printf("wrote %s\n", levels::layoutPath(chapter, level).c_str());
    return 0;
}
