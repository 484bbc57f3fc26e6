/*
 * Turns lines of note text into samples and then into MP3 bytes. parseLine places the notes on a
 * time line in seconds, renderNote mixes each one into a float buffer owned by the caller, finish
 * scales the mix, and encodeMp3 converts it to 16-bit mono for LAME. The buffer is all that these
 * steps share, so finish belongs after the last renderNote: its scale comes from the loudest
 * sample of the whole mix.
 */
#include "content/screens/Synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace content::synth {
namespace {

constexpr double twoPi = 6.283185307179586;

// A second-order filter (the usual audio-cookbook low and high pass, Q = 0.707).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. This memory belongs to one signal, so every chain of
    // samples needs its own Biquad.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad make(double cutoff, bool high)
    {
        Biquad f;
        // The cutoff is held to 19845 Hz, below half the sample rate, where sin(w) would reach
        // zero and the filter would degenerate.
        double w = twoPi * std::min(cutoff, sampleRate * 0.45) / sampleRate;
        double alpha = std::sin(w) / (2 * 0.7071);
        double c = std::cos(w);
        double a0 = 1 + alpha;
        if (high) {
            f.b0 = (1 + c) / 2 / a0;
            f.b1 = -(1 + c) / a0;
        } else {
            f.b0 = (1 - c) / 2 / a0;
            f.b1 = (1 - c) / a0;
        }
        f.b2 = f.b0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double run(double x)
    {
        // The coefficients were already divided by a0 in make, so no division is needed per
        // sample.
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Level of the envelope t seconds after the note starts, for a note held `gate` seconds.
double envelope(const Voice& v, double t, double gate)
{
    // Linear rise to 1, then an exponential approach to the sustain level, with about 2% of the
    // distance left after one decay time. An attack of 0 skips the first branch and so its
    // division.
    auto held = [&v](double s) {
        if (s < v.attack) return s / v.attack;
        double d = s - v.attack;
        return v.sustain + (1 - v.sustain) * std::exp(-4.0 * d / std::max(v.decay, 1e-3));
    };
    if (t < gate) return held(t);
    double r = t - gate;
    // Also catches a release of 0 before the divisions below.
    if (r >= v.release) return 0;
    double fall = 1 - r / v.release;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump. The linear factor brings it to exactly zero, where the exponential alone
    // would stop near 5%.
    return held(gate) * std::exp(-3.0 * r / v.release) * fall;
}

} // namespace

double noteFrequency(const std::string& name)
{
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note \"" + name + "\"");
    int semitone = steps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May go below 0: "Cb4" gives 5 * 12 - 1 = 59, which is B3.
        --semitone;
        ++i;
    }
    if (i >= name.size()) throw std::runtime_error("bad note \"" + name + "\"");
    int octave = std::stoi(name.substr(i));
    // MIDI numbering: "A4" is 5 * 12 + 9 = 69, hence 440 Hz, and "C#3" is 49, about 138.6 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> parseLine(const std::string& line, double secondsPerBeat)
{
    std::vector<Note> notes;
    std::istringstream in(line);
    std::string token;
    double beat = 0;
    while (in >> token) {
        if (token == "|") continue;
        size_t colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("note without length: " + token);
        double beats = std::stod(token.substr(colon + 1));
        // Written as a negation so that NaN is refused too.
        if (!(beats > 0)) throw std::runtime_error("note length must be positive: " + token);
        Note n;
        // At 0.5 seconds per beat, "A3+C4:1.5 r:0.5 | E4:2" starts its notes at 0, 0.75 and 1.0
        // seconds.
        n.start = beat * secondsPerBeat;
        n.length = beats * secondsPerBeat;
        std::string pitches = token.substr(0, colon);
        if (pitches != "r") {
            size_t from = 0;
            // The <= lets a trailing '+' produce an empty name, which noteFrequency rejects.
            while (from <= pitches.size()) {
                size_t plus = pitches.find('+', from);
                if (plus == std::string::npos) plus = pitches.size();
                n.frequencies.push_back(noteFrequency(pitches.substr(from, plus - from)));
                from = plus + 1;
            }
        }
        notes.push_back(std::move(n));
        beat += beats;
    }
    return notes;
}

void renderNote(std::vector<float>& buffer, const Voice& v, const Note& note, double gain, bool wrap,
                uint32_t noiseSeed)
{
    if (note.frequencies.empty() || buffer.empty()) return;
    const size_t total = buffer.size();
    const size_t first = static_cast<size_t>(std::llround(note.start * sampleRate));
    // The release rings on after the written length, so notes may overlap the next one.
    const size_t count = static_cast<size_t>((note.length + v.release) * sampleRate);
    // Dividing by the summed amplitudes keeps a voice within -1..1; the fallback to 1 avoids
    // dividing by zero.
    double harmonicSum = 0;
    for (double a : v.harmonics) harmonicSum += std::abs(a);
    if (harmonicSum <= 0) harmonicSum = 1;
    // Chords grow by the square root of their size: each of four notes plays at half the gain.
    const double chordGain = gain / std::sqrt(static_cast<double>(note.frequencies.size()));

    for (size_t voiceIndex = 0; voiceIndex < note.frequencies.size(); ++voiceIndex) {
        const double base = note.frequencies[voiceIndex];
        Biquad low = Biquad::make(v.lowpass > 0 ? v.lowpass : 1, false);
        // A second pass with its own memory doubles the steepness of the low pass.
        Biquad low2 = low;
        Biquad high = Biquad::make(v.highpass > 0 ? v.highpass : 1, true);
        // Each chord note gets its own noise sequence, and the same seed repeats it exactly.
        uint32_t rng = noiseSeed * 747796405u + static_cast<uint32_t>(voiceIndex) * 2891336453u + 1;
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            size_t at = first + i;
            if (at >= total) {
                if (!wrap) break;
                at %= total;
            }
            double t = static_cast<double>(i) / sampleRate;
            double level = envelope(v, t, note.length);
            double sample;
            if (v.noise) {
                rng = rng * 1664525u + 1013904223u;
                sample = static_cast<double>(rng >> 8) / 8388608.0 - 1.0;
            } else {
                double f = base;
                // A drop of 12 starts an octave up and is down to about 1.29 times the note after
                // 0.03 seconds.
                if (v.pitchDrop > 0) f *= std::pow(2.0, v.pitchDrop / 12.0 * std::exp(-t / 0.03));
                if (v.vibratoCents > 0)
                    f *= std::pow(2.0, v.vibratoCents / 1200.0 * std::sin(twoPi * v.vibratoRate * t) *
                                           std::min(1.0, t / 0.15));
                // Phase is summed in cycles instead of computed from t, so a changing pitch causes
                // no jumps.
                phase += f / sampleRate;
                phase -= std::floor(phase);
                sample = 0;
                for (size_t k = 0; k < v.harmonics.size(); ++k) {
                    // Harmonics above 19845 Hz are left out, as they would fold back as false
                    // tones. A 440 Hz note keeps at most 45.
                    if (base * (k + 1) > sampleRate * 0.45) break;
                    sample += v.harmonics[k] * std::sin(twoPi * (k + 1) * phase);
                }
                sample /= harmonicSum;
            }
            if (v.highpass > 0) sample = high.run(sample);
            if (v.lowpass > 0) sample = low2.run(low.run(sample));
            if (v.tremoloDepth > 0)
                level *= 1 - v.tremoloDepth * (0.5 + 0.5 * std::sin(twoPi * v.tremoloRate * t));
            buffer[at] += static_cast<float>(sample * level * chordGain);
        }
    }
}

void finish(std::vector<float>& buffer, double peak, bool loop)
{
    float top = 0;
    for (float s : buffer) top = std::max(top, std::abs(s));
    // Silence has no peak to scale by and stays as it is.
    if (top > 0) {
        float k = static_cast<float>(peak / top);
        for (float& s : buffer) s *= k;
    }
    if (!loop) {
        // About 176 samples; the very last one is multiplied by 0.
        size_t fade = std::min(buffer.size(), static_cast<size_t>(sampleRate * 0.004));
        for (size_t i = 0; i < fade; ++i)
            buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

std::string encodeMp3(const std::vector<float>& buffer, int kbps)
{
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 3);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<short> pcm(buffer.size());
    // Clamping first keeps loud samples from overflowing a short.
    for (size_t i = 0; i < buffer.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f));

    std::string out;
    // Follows LAME's worst case of 1.25 bytes per sample plus 7200, sized for the whole buffer
    // although blocks are smaller.
    std::vector<unsigned char> chunk(8192 + pcm.size() * 5 / 4 + 7200);
    const size_t step = 1 << 16;
    for (size_t from = 0; from < pcm.size(); from += step) {
        int n = static_cast<int>(std::min(step, pcm.size() - from));
        int written = lame_encode_buffer(lame.get(), pcm.data() + from, nullptr, n, chunk.data(),
                                         static_cast<int>(chunk.size()));
        if (written < 0) throw std::runtime_error("lame_encode_buffer failed");
        out.append(reinterpret_cast<char*>(chunk.data()), static_cast<size_t>(written));
    }
    int written = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (written < 0) throw std::runtime_error("lame_encode_flush failed");
    out.append(reinterpret_cast<char*>(chunk.data()), static_cast<size_t>(written));
    // The first frame was reserved for the info frame; fill it in now that sizes are known.
    size_t tagSize = lame_get_lametag_frame(lame.get(), chunk.data(), chunk.size());
    if (tagSize > 0 && tagSize <= out.size())
        std::copy(chunk.begin(), chunk.begin() + static_cast<long>(tagSize), out.begin());
    return out;
}

} // namespace content::synth
