// Particle files: the trail of a find flying to the top bar, the burst where it lands,
// and the confetti of a claimed login reward.

#include "content/common/Shapes.h"
#include "content/screens/LayoutJobs.h"

#include <cmath>

namespace content {
namespace {

// Channels from 0 to 255. Also used for variances, where each number is a spread around the
// matching channel.
Json rgba(int r, int g, int b, int a) { return Json(Json::Array{r, g, b, a}); }

// An endless emitter: the duration of -1 never runs out. At 180 particles a second living at most
// 0.6 seconds, about 108 exist at once, well under the cap of 160. The free position type leaves
// particles where they were born, which is what draws a trail behind a moving emitter.
std::string trail()
{
    Json p = Json::object();
    p.set("version", 1).set("texture", "res/lizi_find/spark.png").set("blend", "additive");
    p.set("maxParticles", 160).set("emissionRate", 180).set("duration", -1);
    p.set("life", 0.45).set("lifeVariance", 0.15);
    p.set("speed", 30).set("speedVariance", 20).set("angle", 90).set("angleVariance", 180);
    p.set("positionVariance", Json::pair(8, 8));
    p.set("startSize", 34).set("startSizeVariance", 10).set("endSize", 6);
    p.set("startColor", rgba(255, 236, 170, 255)).set("startColorVariance", rgba(0, 20, 40, 0));
    p.set("endColor", rgba(240, 104, 56, 0));
    p.set("positionType", "free");
    return p.dump();
}

std::string burst()
{
    Json p = Json::object();
    p.set("version", 1).set("texture", "res/lizi_find/star.png").set("blend", "additive");
    // 400 a second for 0.1 seconds would give 40, but the total stops it at 36.
    p.set("maxParticles", 40).set("emissionRate", 400).set("totalParticles", 36).set("duration", 0.1);
    p.set("life", 0.55).set("lifeVariance", 0.15);
    p.set("speed", 170).set("speedVariance", 60).set("angle", 90).set("angleVariance", 180);
    p.set("gravity", Json::pair(0, -160));
    p.set("startSize", 30).set("startSizeVariance", 8).set("endSize", 4);
    p.set("startSpin", 0).set("endSpin", 240);
    p.set("startColor", rgba(255, 236, 170, 255)).set("endColor", rgba(200, 158, 72, 0));
    return p.dump();
}

// Unlike the other two it is not additive, so the paper keeps solid colours.
std::string confetti()
{
    Json p = Json::object();
    p.set("version", 1).set("texture", "res/lizi/confetti.png");
    p.set("maxParticles", 90).set("emissionRate", 300).set("totalParticles", 80).set("duration", 0.3);
    p.set("life", 1.1).set("lifeVariance", 0.3);
    // 90 plus or minus 70 is a fan from 20 to 160 degrees, all upwards; the strong gravity then
    // pulls the pieces down.
    p.set("speed", 260).set("speedVariance", 90).set("angle", 90).set("angleVariance", 70);
    p.set("gravity", Json::pair(0, -420));
    p.set("positionVariance", Json::pair(20, 10));
    p.set("startSize", 18).set("startSizeVariance", 6).set("endSize", 14);
    p.set("startSpin", 0).set("endSpin", 540);
    // The wide green and blue spreads give the mix of colours from one white picture. The end
    // colour repeats them with alpha 0, so pieces only fade.
    p.set("startColor", rgba(240, 160, 90, 255)).set("startColorVariance", rgba(15, 90, 110, 0));
    p.set("endColor", rgba(240, 160, 90, 0)).set("endColorVariance", rgba(15, 90, 110, 0));
    return p.dump();
}

} // namespace

// The pictures are white so that the particle colours tint them freely. The particle files hold
// JSON text despite their .plist ending, and go through layoutJob because it writes any string.
void addParticleJobs(Jobs& jobs, const Output& out)
{
    pictureJob(jobs, out, "res/lizi_find/spark.png", 32, 32,
               [](cairo_t* cr, double, double) { radialGlow(cr, 16, 16, 16, palette::white, 1.0); });
    pictureJob(jobs, out, "res/lizi_find/star.png", 32, 32, [](cairo_t* cr, double, double) {
        starPath(cr, 16, 16, 15, 6, 5);
        setColor(cr, palette::white);
        cairo_fill(cr);
    });
    pictureJob(jobs, out, "res/lizi/confetti.png", 24, 16, [](cairo_t* cr, double, double) {
        roundedRectPath(cr, 1, 1, 22, 14, 3);
        setColor(cr, palette::white);
        cairo_fill(cr);
    });
    layoutJob(jobs, out, "res/lizi_find/fly.plist", trail);
    layoutJob(jobs, out, "res/lizi_find/getgood.plist", burst);
    layoutJob(jobs, out, "res/lizi/linquwancheng.plist", confetti);
}

} // namespace content
