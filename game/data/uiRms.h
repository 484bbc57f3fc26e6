#pragma once
// Reads and writes the save file "engine_find_rms_db" in the writable folder:
// 16041 bytes of fixed layout (see SaveLayout.h), always as a whole.
class uiRms {
public:
    static constexpr const char* kRecordName = "engine_find_rms";

    // Loads every saved field. A missing file keeps the defaults; a short file
    // reads 0 for every field it does not wholly cover; bytes past the layout
    // are ignored. No value is clamped.
    static void readRMS();
    // Saves every field. Returns false when the file could not be replaced;
    // the previous file is then left as it was and the state stays in memory.
    static bool writeRMS();
};
