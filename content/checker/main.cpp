// levelcheck: checks generated or hand-made levels against the layout contract and the
// fairness rules, one line per level and a summary.
//
//   levelcheck <asset-root>                    every level of the 20 chapters
//   levelcheck <asset-root> <chapter>          the ten levels of one chapter
//   levelcheck <asset-root> <chapter> <level>  one level
//
// Exit status 0 when every level checked passes.

#include "content/checker/LevelCheck.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace content::checker;

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: levelcheck <asset-root> [chapter [level]]\n");
        return 2;
    }
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(argv[1]);
    files.addSearchPath("res");
    int c0 = 0, c1 = 19, l0 = 0, l1 = 9;
    try {
        if (argc >= 3) c0 = c1 = std::stoi(argv[2]);
        if (argc == 4) l0 = l1 = std::stoi(argv[3]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "levelcheck: chapter and level are numbers\n");
        return 2;
    }
    int checked = 0, failed = 0, blocks = 0;
    for (int c = c0; c <= c1; ++c) {
        int clues[6] = {};
        bool whole = l0 == 0 && l1 == 9;
        double sum = 0, lo = 1e9, hi = 0;
        for (int l = l0; l <= l1; ++l) {
            LevelReport r = checkLevel(c, l);
            std::printf("%s\n", describe(r).c_str());
            ++checked;
            blocks += static_cast<int>(r.blocks.size());
            failed += r.ok() ? 0 : 1;
            clues[r.clueNumber]++;
            sum += r.difficulty.figure;
            lo = std::min(lo, r.difficulty.figure);
            hi = std::max(hi, r.difficulty.figure);
        }
        if (l1 > l0)
            std::printf("dfstory_%d  difficulty mean %.1f, from %.1f to %.1f\n", c, sum / (l1 - l0 + 1), lo,
                        hi);
        if (whole) {
            for (int k = 1; k <= 5; ++k)
                if (clues[k] != 1) {
                    std::printf(
                        "dfstory_%d  FAIL  clue %d lies on %d levels; each of the five clues lies on one\n",
                        c, k, clues[k]);
                    ++failed;
                }
        }
    }
    std::printf(
        "levelcheck: %d levels, %d blocks, %d failing (a pixel is lit when its lightness L* moves by %.0f; "
        "a block needs %d lit pixels and %.0f%% of its area)\n",
        checked, blocks, failed, lightnessStep, minLitPixels, minLitShare * 100);
    return failed ? 1 : 0;
}
