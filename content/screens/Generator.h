#pragma once
// The jobs of the screens generator. A job writes one or more files below the asset
// root; jobs share nothing but read-only sources, so they run on any thread.

#include "content/common/Canvas.h"
#include "content/common/ChapterSources.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

struct Sources {
    std::filesystem::path folder;
    std::vector<Chapter> chapters;
};

struct Output {
    std::filesystem::path root; // the asset root, holding res/
    void bytes(const std::string& relative, const std::string& data) const;
    void picture(const std::string& relative, const Canvas& canvas) const;
};

struct Job {
    std::string name;
    std::function<void()> run;
};
using Jobs = std::vector<Job>;

// Adds a job that draws one picture of w x h and writes it to `path` (also the job's name).
using DrawPicture = std::function<void(cairo_t*, double w, double h)>;
void pictureJob(Jobs& jobs, const Output& out, const std::string& path, int w, int h, DrawPicture draw);

Sources loadSources(const std::filesystem::path& folder);

void addUiPictureJobs(Jobs& jobs, const Output& out);
void addFontJobs(Jobs& jobs, const Output& out);
void addScreenLayoutJobs(Jobs& jobs, const Output& out);
void addDialogLayoutJobs(Jobs& jobs, const Output& out);
void addEffectJobs(Jobs& jobs, const Output& out);
void addNoticeJobs(Jobs& jobs, const Output& out);
void addParticleJobs(Jobs& jobs, const Output& out);
void addChapterJobs(Jobs& jobs, const Output& out, const Sources& sources);
void addStoryJobs(Jobs& jobs, const Output& out, const Sources& sources);
void addPromotionJobs(Jobs& jobs, const Output& out);
void addBoardLayoutJobs(Jobs& jobs, const Output& out);
void addSoundJobs(Jobs& jobs, const Output& out, const Sources& sources);

} // namespace content
