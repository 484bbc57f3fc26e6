// The sound effects and the two music loops, synthesised from content/sources/sounds.json
// and encoded to MP3 under res/soundfind/.

#include "content/common/FileInput.h"
#include "content/screens/Generator.h"
#include "content/screens/Synth.h"

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace content {
namespace {

using rapidjson::Value;

// Turns the sound book into jobs that each render one recipe and encode it as an MP3. readBook
// loads the voices first and then the effects and music, checking each part's voice name as it
// goes; render lays the notes of all parts into one buffer, and the finished buffer goes to the
// encoder. Effects and music share this path and differ in how their length is given and in
// whether their lines repeat. Optional numbers fall back to a default when the key is absent or
// not a number; required ones are read directly and must be there.
double number(const Value& o, const char* key, double fallback)
{
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

synth::Voice readVoice(const Value& v)
{
    synth::Voice voice;
    if (v.HasMember("harmonics"))
        for (const auto& h : v["harmonics"].GetArray()) voice.harmonics.push_back(h.GetDouble());
    voice.noise = v.HasMember("noise") && v["noise"].GetBool();
    voice.lowpass = number(v, "lowpass", 0);
    voice.highpass = number(v, "highpass", 0);
    // The lower limits here and on the release keep both ramps longer than zero, even if the file
    // asks for 0.
    voice.attack = std::max(0.0005, number(v, "attack", 0.005));
    voice.decay = number(v, "decay", 0.1);
    voice.sustain = number(v, "sustain", 0);
    voice.release = std::max(0.002, number(v, "release", 0.05));
    voice.pitchDrop = number(v, "pitchDrop", 0);
    if (v.HasMember("vibrato")) {
        // Vibrato and tremolo are arrays of two numbers, the rate first and then the depth.
        voice.vibratoRate = v["vibrato"][0].GetDouble();
        voice.vibratoCents = v["vibrato"][1].GetDouble();
    }
    if (v.HasMember("tremolo")) {
        voice.tremoloRate = v["tremolo"][0].GetDouble();
        voice.tremoloDepth = v["tremolo"][1].GetDouble();
    }
    // Harmonics may be left out only for a noise voice; a voice may also have both.
    if (!voice.noise && voice.harmonics.empty()) throw std::runtime_error("a voice needs harmonics or noise");
    return voice;
}

// One line of a recipe. The voice is a key into Book::voices, and the notes stay as text until
// render parses them, because their timing depends on the recipe's tempo.
struct Part {
    std::string voice;
    double gain;
    std::string notes;
};

// The file name has neither folder nor extension; addSoundJobs adds both. Only one of seconds and
// beats is used, depending on music.
struct Recipe {
    std::string file;
    bool music = false;
    double seconds = 0; // effects: the length of the file
    double tempo = 60;  // music: beats per minute (effects count in seconds)
    double beats = 0;   // music: the length of the loop
    std::vector<Part> parts;
};

struct Book {
    std::map<std::string, synth::Voice> voices;
    std::vector<Recipe> recipes;
};

Book readBook(const std::filesystem::path& file)
{
    rapidjson::Document d;
    d.Parse(readFile(file).c_str());
    if (d.HasParseError() || !d.IsObject()) throw std::runtime_error("sounds.json does not parse");
    Book book;
    // By index: comparing RapidJSON's member iterators is ambiguous in C++20 for clang.
    const Value& voices = d["voices"];
    for (rapidjson::SizeType i = 0; i < voices.MemberCount(); ++i) {
        const auto& v = *(voices.MemberBegin() + static_cast<long>(i));
        // If a voice name occurs twice, the later entry replaces the earlier one.
        book.voices[v.name.GetString()] = readVoice(v.value);
    }
    // Needs the voices to be loaded already, since an unknown name is refused here rather than
    // during rendering. The strings are copied, so the book does not depend on the document once
    // this function returns.
    auto readParts = [&book](const Value& r, Recipe& recipe) {
        for (const auto& p : r["parts"].GetArray()) {
            Part part{p["voice"].GetString(), number(p, "gain", 1.0), p["notes"].GetString()};
            if (!book.voices.count(part.voice)) throw std::runtime_error("unknown voice " + part.voice);
            recipe.parts.push_back(std::move(part));
        }
    };
    for (const auto& e : d["effects"].GetArray()) {
        Recipe r;
        r.file = e["file"].GetString();
        r.seconds = e["length"].GetDouble();
        readParts(e, r);
        book.recipes.push_back(std::move(r));
    }
    for (const auto& m : d["music"].GetArray()) {
        Recipe r;
        r.file = m["file"].GetString();
        r.music = true;
        r.tempo = m["tempo"].GetDouble();
        r.beats = m["beats"].GetDouble();
        readParts(m, r);
        book.recipes.push_back(std::move(r));
    }
    return book;
}

std::vector<float> render(const Book& book, const Recipe& r)
{
    // Effects keep the default tempo of 60, so one beat is one second and their notes count in
    // seconds. A loop of 32 beats at tempo 96 lasts 32 * 0.625 = 20 seconds.
    double secondsPerBeat = 60.0 / r.tempo;
    double seconds = r.music ? r.beats * secondsPerBeat : r.seconds;
    std::vector<float> buffer(static_cast<size_t>(seconds * synth::sampleRate));
    uint32_t seed = 1;
    for (const Part& part : r.parts) {
        const synth::Voice& voice = book.voices.at(part.voice);
        std::vector<synth::Note> line = synth::parseLine(part.notes, secondsPerBeat);
        // Taken from the last note in the line, so that note must also be the one that ends the
        // line.
        double lineLength = line.empty() ? 0 : line.back().start + line.back().length;
        // Music lines repeat until they fill the loop; effect lines play once.
        for (double offset = 0; offset < seconds - 1e-9; offset += lineLength) {
            for (synth::Note note : line) {
                note.start += offset;
                // Stops at the first note beyond the end, which relies on the notes being in order
                // of their start.
                if (note.start >= seconds - 1e-9) break;
                // Each note gets the next seed, and the count restarts at 1 for each recipe, so a
                // file does not depend on which others were rendered before it.
                synth::renderNote(buffer, voice, note, part.gain, r.music, seed++);
            }
            // A line of no length would never advance the offset, so it must leave the loop here.
            if (!r.music || lineLength <= 0) break;
        }
    }
    synth::finish(buffer, r.music ? 0.8 : 0.89, r.music);
    return buffer;
}

} // namespace

void addSoundJobs(Jobs& jobs, const Output& out, const Sources& sources)
{
    // Shared by the jobs, which hold on to the book after this function has returned. A faulty
    // book throws here, before any sound job is queued.
    auto book = std::make_shared<const Book>(readBook(sources.folder / "sounds.json"));
    for (const Recipe& r : book->recipes) {
        std::string path = "res/soundfind/" + r.file + ".mp3";
        // The recipe and path are captured as copies, because the loop's own variables are gone by
        // the time a job may run.
        jobs.push_back({path, [out, book, r, path] {
                            out.bytes(path, synth::encodeMp3(render(*book, r), r.music ? 128 : 96));
                        }});
    }
}

} // namespace content
