#pragma once
// One app record of the promotion document: [id, number, store address,
// full-picture address, icon address, text].
#include <cstdint>
#include <string>

struct AppDataInfo {
    int32_t appId = 0;
    int32_t extraNumber = 0; // kept, not used
    std::string marketUrl;
    std::string fullPicUrl;
    std::string iconUrl;
    std::string extraText; // kept, not used
};
