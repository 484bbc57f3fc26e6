#pragma once
// Reads and writes the save file "engine_find_rms_db" in the writable folder:
// 16041 bytes of fixed layout (see SaveLayout.h), always as a whole.
class uiRms {
public:
    static constexpr const char* kRecordName = "engine_find_rms";
    // Where the bytes of a save file found cut short are kept before the
    // next save replaces it.
    static constexpr const char* kDamagedRecordName = "engine_find_rms_short";

    // Loads every saved field. A missing file keeps the defaults, and so does
    // a file too short to hold the fields before the map table (37 bytes);
    // a longer short file reads 0 for every field it does not wholly cover.
    // The bytes of a short, non-empty file are kept aside first; bytes past
    // the layout are ignored. Values are taken as stored, except level 1
    // (always open), a current level outside 0..199 (the highest open level
    // instead) and a life countdown outside 0..300 (clamped).
    static void readRMS();
    // Saves every field; a save that would write the bytes the file holds
    // already writes nothing and returns true. Returns false when the file could not be replaced
    // (logged with the path and the reason, or because another running copy
    // of the game holds the data folder); the previous file is then left as
    // it was and the state stays in memory.
    static bool writeRMS();
    // For a copy of the game kept out of the data folder by another one (the
    // game asks every few seconds): once the other copy has gone, takes the
    // folder and loads the save again, so that the other copy's progress
    // comes first; what this copy did meanwhile was never saved. True when
    // it took the folder.
    static bool retakeDataFolder();
};
