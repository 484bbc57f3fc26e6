#pragma once
// The one way the game plays sound: one music channel and short effects over
// the engine's audio interface, with a music switch and an effects switch
// (both on at every launch, never saved). Music always runs; switching it off
// only silences it, so switching it on makes the running track audible at once.
// Names are asset paths ("soundfind/click.mp3"), resolved to full paths first.
#include <string>
#include <vector>

class MusicHelper {
public:
    static constexpr const char* kMenuMusic = "soundfind/bgmain.mp3";
    static constexpr const char* kGameMusic = "soundfind/bggame.mp3";

    static MusicHelper* shared();
    static void purgeShared();

    void loadCOMMONEffect();
    void unLoadCOMMONEffect();
    void loadUIEffect();
    void unLoadUIEffect();
    void loadGAMEEffect();
    void unLoadGAMEEffect();

    void loadMusic(const std::string& name);
    void unLoadMusic();
    void stopMusic(bool release);
    // Restarts the track from its beginning, also when it is already playing.
    void playMusic(const std::string& name, bool loop);
    void pauseMusic();  // volume 0, the track goes on
    void resumeMusic(); // volume 1

    // The effect's id, or -1 when effects are off.
    int playEffect(const std::string& name, bool loop = false);
    void stopEffect(int id);

    void setm_bPlayMusic(bool on) { m_bPlayMusic = on; }
    bool getm_bPlayMusic() const { return m_bPlayMusic; }
    void setm_bPlayEffect(bool on) { m_bPlayEffect = on; }
    bool getm_bPlayEffect() const { return m_bPlayEffect; }

    const std::vector<std::string>& commonEffects() const { return commonEffects_; }

private:
    MusicHelper();
    static std::string fullPath(const std::string& name);
    static void preload(const std::vector<std::string>& names);
    static void unload(const std::vector<std::string>& names);

    bool m_bPlayMusic = true;
    bool m_bPlayEffect = true;
    std::vector<std::string> gameEffects_; // empty in this game
    std::vector<std::string> uiEffects_;   // empty in this game
    std::vector<std::string> commonEffects_;
};
