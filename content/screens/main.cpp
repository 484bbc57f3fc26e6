// The screens generator: writes every screen layout, UI picture, atlas font, effect,
// particle file, chapter picture, story animation and sound below an asset root.
//
//   content_screens_gen --out <asset root> --sources <content/sources> [--only <substring>]
//                       [--threads <n>]

#include "content/common/Text.h"
#include "content/screens/Generator.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

using namespace content;

// Collects all jobs first, then lets a pool of threads work through them. Returns 0 on success, 1
// when loading or a job failed, and 2 when a required folder is not given.
int main(int argc, char** argv)
{
    std::filesystem::path outRoot, sourceFolder;
    std::string only;
    // hardware_concurrency() may report 0 when the count is unknown; at least one worker is needed
    // or no job would run.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Options are read in name and value pairs; the i + 1 bound keeps argv[i + 1] inside the
    // array.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) outRoot = argv[i + 1];
        else if (!std::strcmp(argv[i], "--sources")) sourceFolder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
        else if (!std::strcmp(argv[i], "--threads"))
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    }
    if (outRoot.empty() || sourceFolder.empty()) {
        std::fprintf(stderr,
                     "usage: %s --out <asset root> --sources <folder> [--only <text>] [--threads <n>]\n",
                     argv[0]);
        return 2;
    }
    try {
        loadFonts();
        Sources sources = loadSources(sourceFolder);
        // Declared outside the workers, like sources, so both outlive every job.
        Output out{outRoot};
        Jobs all;
        addUiPictureJobs(all, out);
        addFontJobs(all, out);
        addScreenLayoutJobs(all, out);
        addDialogLayoutJobs(all, out);
        addEffectJobs(all, out);
        addNoticeJobs(all, out);
        addParticleJobs(all, out);
        addChapterJobs(all, out, sources);
        addStoryJobs(all, out, sources);
        addPromotionJobs(all, out);
        addBoardLayoutJobs(all, out);
        addSoundJobs(all, out, sources);

        Jobs jobs;
        for (Job& j : all)
            if (only.empty() || j.name.find(only) != std::string::npos) jobs.push_back(std::move(j));

        // Each next++ hands out a different index, so no job runs twice and the job list itself
        // needs no lock.
        std::atomic<size_t> next{0};
        std::mutex errorLock;
        std::string firstError;
        auto worker = [&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                // An exception leaving a thread function would end the process, so it is caught
                // per job and the worker goes on with the next one.
                try {
                    jobs[i].run();
                } catch (const std::exception& e) {
                    std::lock_guard lock(errorLock);
                    if (firstError.empty()) firstError = jobs[i].name + ": " + e.what();
                }
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
        // After the joins no worker is left, which is why firstError can be read without the lock.
        for (auto& t : pool) t.join();
        if (!firstError.empty()) {
            std::fprintf(stderr, "content_screens_gen: %s\n", firstError.c_str());
            return 1;
        }
        std::printf("content_screens_gen: %zu jobs done\n", jobs.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_screens_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
