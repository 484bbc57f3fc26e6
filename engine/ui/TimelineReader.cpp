/*
 * Turns the "timeline" object of a parsed layout into a TimelineData, or into null with the first
 * problem left in the JsonErrors it was handed. The length is read first because it bounds the
 * frame of every key and event, then come the tracks and last the events. Each track settles its
 * property before its keys, since the property decides how a key's value is parsed. All the
 * readers share one JsonErrors, so a failure at any depth stops the loops above it.
 */
#include "engine/core/Texture.h"
#include "engine/ui/detail/LayoutReader.h"

#include <algorithm>

namespace engine {

namespace {

// Together with the length bound on frames this caps a timeline at 1000000 frames, about 16666
// seconds at 60 frames per second.
constexpr int kMaxLength = 1000000;

// The match is exact and case-sensitive: "position" is found, "Position" gives nullopt, which
// readTrack reports as an error.
std::optional<TrackProperty> propertyFromName(const std::string& name)
{
    if (name == "position") return TrackProperty::Position;
    if (name == "scale") return TrackProperty::Scale;
    if (name == "rotation") return TrackProperty::Rotation;
    if (name == "opacity") return TrackProperty::Opacity;
    if (name == "color") return TrackProperty::Color;
    if (name == "visible") return TrackProperty::Visible;
    if (name == "picture") return TrackProperty::Picture;
    return std::nullopt;
}

// The "value" of one key, by the track's property.
void readKeyValue(JsonObjectReader& r, TrackProperty property, TimelineKey& key)
{
    // The getters below accept an absent key without failing, so without this check a key lacking
    // "value" would silently keep its defaults.
    if (!r.has("value")) {
        r.fail("missing \"value\"");
        return;
    }
    switch (property) {
    case TrackProperty::Position: {
        Vec2 p;
        r.getVec2("value", p);
        key.value[0] = p.x;
        key.value[1] = p.y;
        break;
    }
    case TrackProperty::Scale: r.getScale("value", key.value[0], key.value[1]); break;
    case TrackProperty::Rotation:
        r.getNumber("value", key.value[0], -kJsonNumberLimit, kJsonNumberLimit);
        break;
    case TrackProperty::Opacity: {
        // The 255 never reaches a finished track: "value" is known to be present, so it is either
        // replaced or fails the key.
        int o = 255;
        r.getInt("value", o, 0, 255);
        key.value[0] = float(o);
        break;
    }
    case TrackProperty::Color: {
        Color3B c;
        r.getColor3("value", c);
        // Channels keep their 0..255 scale as floats and are not normalised to 0..1.
        key.value[0] = c.r;
        key.value[1] = c.g;
        key.value[2] = c.b;
        break;
    }
    case TrackProperty::Visible: r.getBool("value", key.visible); break;
    case TrackProperty::Picture:
        // The picture is loaded while the file is read, so a missing one fails the layout here
        // instead of during playback. A value that is not a string fails in getString and never
        // gets to the cache.
        if (r.getString("value", key.picture) && !TextureCache::shared().addImage(key.picture)) {
            r.fail("picture \"" + key.picture + "\" not found or not a PNG");
        }
        break;
    }
}

void readTrack(const rapidjson::Value& value, const std::string& path, int length, TimelineData& data,
               JsonErrors& errors)
{
    JsonObjectReader r(value, path, errors);
    TimelineTrack track;
    std::string property;
    r.getString("target", track.target, true);
    r.getString("property", property, true);
    // Asking through raw() also marks "keys" as known, so finish() won't report it.
    const rapidjson::Value* keys = r.raw("keys");
    if (!r.ok()) return;
    auto prop = propertyFromName(property);
    if (!prop) {
        r.fail("unknown track property \"" + property + "\"");
        return;
    }
    track.property = *prop;
    if (!keys || !keys->IsArray() || keys->Empty()) {
        r.fail("\"keys\" must be an array of at least one key");
        return;
    }
    // Unknown members of the track are reported before any of its keys is read.
    if (!r.finish()) return;
    for (rapidjson::SizeType i = 0; i < keys->Size(); ++i) {
        JsonObjectReader k((*keys)[i], path + "/keys[" + std::to_string(i) + "]", errors);
        TimelineKey key;
        // Stays in force when the key has no "ease".
        std::string ease = "linear";
        k.getInt("frame", key.frame, 0, length, true);
        readKeyValue(k, track.property, key);
        k.getString("ease", ease);
        if (!k.ok()) return;
        auto e = easeFromName(ease);
        if (!e) {
            k.fail("unknown easing \"" + ease + "\"");
            return;
        }
        key.ease = *e;
        // Equal frames are refused too: with frames 0, 10, 10 the third key fails. This upholds
        // the strict order that TimelineTrack promises.
        if (!track.keys.empty() && key.frame <= track.keys.back().frame) {
            k.fail("key frames must increase strictly");
            return;
        }
        if (!k.finish()) return;
        track.keys.push_back(std::move(key));
    }
    // Reached only when every key was good, so a half-read track is never added.
    data.tracks.push_back(std::move(track));
}

} // namespace

RefPtr<TimelineData> readTimeline(const rapidjson::Value& value, const std::string& file, JsonErrors& errors)
{
    RefPtr<TimelineData> data(new TimelineData());
    data->file = file;
    JsonObjectReader r(value, "timeline", errors);
    r.getInt("length", data->length, 0, kMaxLength, true);
    const rapidjson::Value* tracks = r.raw("tracks");
    const rapidjson::Value* events = r.raw("events");
    // Also stops here if the length was bad, before it can serve as a bound.
    if (!r.finish()) return nullptr;
    if (tracks) {
        if (!tracks->IsArray()) {
            r.fail("\"tracks\" must be an array");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < tracks->Size() && errors.ok(); ++i) {
            readTrack((*tracks)[i], "timeline/tracks[" + std::to_string(i) + "]", data->length, *data,
                      errors);
        }
    }
    if (events && errors.ok()) {
        if (!events->IsArray()) {
            r.fail("\"events\" must be an array");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < events->Size() && errors.ok(); ++i) {
            JsonObjectReader e((*events)[i], "timeline/events[" + std::to_string(i) + "]", errors);
            FrameEvent event;
            e.getInt("frame", event.frame, 0, data->length, true);
            e.getString("name", event.name, true);
            // finish() returns false after a failed getter as well as for unknown keys, so it
            // covers all three checks.
            if (e.finish()) data->events.push_back(std::move(event));
        }
        // Stability keeps file order within a frame: events a at 30, b at 10 and c at 30 end up as
        // b, a, c.
        std::stable_sort(data->events.begin(), data->events.end(),
                         [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    }
    if (!errors.ok()) return nullptr;
    return data;
}

} // namespace engine
