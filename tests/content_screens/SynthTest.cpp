// The sound synthesiser: note names and lines, loops that carry a ringing tail over the
// seam, and MP3 output that the host's decoder reads back at the right length.
#include "content/screens/Synth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace content::synth;

TEST(Synth, NoteNamesAndLines)
{
    EXPECT_NEAR(noteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(noteFrequency("A5"), 880.0, 1e-9);
    EXPECT_NEAR(noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(noteFrequency("C#3"), noteFrequency("Db3"), 1e-9);
    EXPECT_NEAR(noteFrequency("A#1"), 58.2705, 1e-3);

    auto notes = parseLine("A3+C4+E4:1.5 r:0.5 | E4:2", 0.5);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].frequencies.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].length, 0.75);
    EXPECT_TRUE(notes[1].frequencies.empty());
    EXPECT_DOUBLE_EQ(notes[2].start, 1.0);

    for (const char* bad : {"A4", "H4:1", "A4:0", "A4:-1", "A:1", "A4+:1"})
        EXPECT_THROW(parseLine(bad, 1.0), std::exception) << bad;
}

TEST(Synth, ALoopCarriesTheTailOfItsLastNoteToTheStart)
{
    Voice bell;
    bell.harmonics = {1};
    bell.attack = 0.001;
    bell.decay = 0.5;
    bell.release = 0.3;
    Note late{{440.0}, 0.9, 0.05}; // rings past the end of a one-second buffer
    for (bool wrap : {false, true}) {
        std::vector<float> buffer(sampleRate, 0.0f);
        renderNote(buffer, bell, late, 1.0, wrap, 1);
        float head = 0;
        for (int i = 0; i < sampleRate / 20; ++i) head = std::max(head, std::abs(buffer[size_t(i)]));
        if (wrap) {
            EXPECT_GT(head, 0.01f) << "the tail continues at the start of the loop";
        } else {
            EXPECT_EQ(head, 0.0f) << "an effect cuts its tail";
        }
    }
}

TEST(Synth, NoiseIsTheSameForTheSameSeed)
{
    Voice noise;
    noise.noise = true;
    noise.highpass = 2000;
    Note n{{440.0}, 0, 0.1};
    std::vector<float> a(sampleRate / 5), b(a.size()), c(a.size());
    renderNote(a, noise, n, 1.0, false, 7);
    renderNote(b, noise, n, 1.0, false, 7);
    renderNote(c, noise, n, 1.0, false, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Synth, Mp3DecodesToTheRenderedLength)
{
    // A gapless decoder trims the encoder delay with the info frame: a loop keeps its length.
    std::vector<float> tone(size_t(sampleRate) * 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(6.283185307 * 330 * double(i) / sampleRate));
    std::string mp3 = encodeMp3(tone, 128);
    ASSERT_GT(mp3.size(), 1000u);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 1, 1024), 0);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3.data(), int(mp3.size())), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    EXPECT_EQ(chunk->alen / 2, tone.size());
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
}

} // namespace
