#pragma once
// A small additive synthesiser for the game's sound recipes (content/sources/sounds.json):
// voices of harmonics or filtered noise with an envelope, played as lines of notes.

#include <cstdint>
#include <string>
#include <vector>

namespace content::synth {

inline constexpr int sampleRate = 44100;

struct Voice {
    std::vector<double> harmonics; // amplitude of harmonic 1, 2, 3, ...
    bool noise = false;
    double lowpass = 0, highpass = 0;                                // cut-off in Hz, 0 for none
    double attack = 0.005, decay = 0.1, sustain = 0, release = 0.05; // seconds, level 0..1
    double vibratoRate = 0, vibratoCents = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double pitchDrop = 0; // semitones above the note at the start, falling fast
};

struct Note {
    std::vector<double> frequencies; // empty for a rest
    double start = 0, length = 0;    // seconds
};

// Parses a line such as "A3+C4:1.5 r:0.5 | E4:2": NOTE:BEATS tokens, '+' for chords,
// 'r' for rests, '|' ignored. Throws on a malformed token.
std::vector<Note> parseLine(const std::string& line, double secondsPerBeat);

double noteFrequency(const std::string& name); // "A4" = 440, "C#3", "A#1"

// Adds the note, played on the voice at the gain, into the buffer. With wrap the tail that
// rings past the end continues at the start (for loops); without it the tail is cut.
void renderNote(std::vector<float>& buffer, const Voice& voice, const Note& note, double gain, bool wrap,
                uint32_t noiseSeed);

// Scales the buffer so that its peak is the given level; fades the last few milliseconds
// out unless the buffer is a loop.
void finish(std::vector<float>& buffer, double peak, bool loop);

// MP3 bytes of a mono buffer (with the encoder's info frame, so gapless players can trim
// the encoder delay of a loop).
std::string encodeMp3(const std::vector<float>& buffer, int kbps);

} // namespace content::synth
