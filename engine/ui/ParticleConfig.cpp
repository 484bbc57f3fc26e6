/*
 * Turns the JSON text of a particle file into a ParticleConfig. The text is parsed, the keys are
 * read with their allowed ranges into a local config, rules that a range cannot express are
 * checked, and finish() decides. Errors gather in one JsonErrors, whose message goes to the
 * caller; `out` is written only on success, so a failed parse leaves it as it was.
 */
#include "engine/ui/ParticleConfig.h"

#include "engine/ui/detail/JsonObjectReader.h"

#include <rapidjson/error/en.h>

namespace engine {

float ParticleConfig::effectiveEmissionRate() const
{
    // A negative rate means that it is derived: 100 particles with a life of 2 give a rate of 50,
    // enough to replace them as they die. A life of 0 cannot be divided by, so the count itself
    // becomes the rate.
    if (emissionRate >= 0) return emissionRate;
    return life > 0 ? float(maxParticles) / life : float(maxParticles);
}

bool parseParticleConfig(std::string_view text, ParticleConfig& out, std::string& error)
{
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = std::string("bad JSON at ") + describeJsonOffset(text, doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    JsonErrors errors;
    JsonObjectReader r(doc, "", errors);
    ParticleConfig c;
    int version = 0;
    r.getInt("version", version, 1, 1, true);
    std::string blend = "normal", positionType = "free";
    const double big = kJsonNumberLimit;
    r.getString("texture", c.texture);
    r.getEnum("blend", blend, {"normal", "additive"});
    r.getInt("maxParticles", c.maxParticles, 1, ParticleConfig::kMaxParticles, true);
    r.getNumber("emissionRate", c.emissionRate, 0, big);
    r.getInt("totalParticles", c.totalParticles, -1, 100000000);
    r.getNumber("duration", c.duration, -1, big, true);
    r.getNumber("life", c.life, 0, big, true);
    r.getNumber("lifeVariance", c.lifeVariance, 0, big);
    r.getNumber("speed", c.speed, -big, big);
    r.getNumber("speedVariance", c.speedVariance, 0, big);
    r.getNumber("angle", c.angle, -big, big);
    r.getNumber("angleVariance", c.angleVariance, 0, big);
    r.getVec2("gravity", c.gravity);
    r.getVec2("positionVariance", c.positionVariance);
    r.getNumber("startSize", c.startSize, 0, big, true);
    r.getNumber("startSizeVariance", c.startSizeVariance, 0, big);
    r.getNumber("endSize", c.endSize, -1, big);
    r.getNumber("endSizeVariance", c.endSizeVariance, 0, big);
    r.getNumber("startSpin", c.startSpin, -big, big);
    r.getNumber("endSpin", c.endSpin, -big, big);
    r.getColor4("startColor", c.startColor);
    r.getColor4("startColorVariance", c.startColorVariance);
    // Set between the two reads so that a file without "endColor" keeps the start colour to the
    // end.
    c.endColor = c.startColor;
    r.getColor4("endColor", c.endColor);
    r.getColor4("endColorVariance", c.endColorVariance);
    r.getEnum("positionType", positionType, {"free", "relative"});
    // The range above starts at -1 and so lets -0.5 through; this refuses it.
    if (r.ok() && c.duration < 0 && c.duration != -1)
        r.fail("\"duration\" must be -1 (endless) or at least 0");
    if (r.ok() && c.positionVariance.x < 0) r.fail("\"positionVariance\" must not be negative");
    if (r.ok() && c.positionVariance.y < 0) r.fail("\"positionVariance\" must not be negative");
    if (r.ok() && c.endSize < 0 && c.endSize != -1)
        r.fail("\"endSize\" must be -1 (the start size) or at least 0");
    if (!r.finish()) {
        error = errors.message();
        return false;
    }
    c.blend = blend == "additive" ? BlendMode::Additive : BlendMode::Normal;
    c.freePosition = positionType == "free";
    out = c;
    return true;
}

} // namespace engine
