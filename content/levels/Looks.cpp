#include "content/levels/Looks.h"

#include <map>
#include <string>

namespace content::levels {

const std::vector<Rgb>* naturalColours(const objects::ObjectInfo& object)
{
    static const std::vector<Rgb> greens{{84, 150, 82}, {52, 110, 60}, {130, 178, 90}, {40, 92, 70},
                                         {170, 200, 110}, {30, 70, 50}};
    static const std::vector<Rgb> woods{{150, 102, 62}, {104, 68, 42}, {196, 150, 100}, {80, 56, 40}, {220, 186, 130}};
    static const std::vector<Rgb> iron{{60, 64, 72}, {30, 34, 40}, {120, 126, 136}, {40, 72, 60}, {170, 176, 186}};
    static const std::map<std::string, std::vector<Rgb>, std::less<>> byName{
        {"cat", {{214, 140, 70}, {50, 48, 52}, {140, 140, 146}, {236, 232, 224}, {120, 84, 60}}},
        {"dog", {{170, 120, 80}, {90, 64, 48}, {230, 214, 186}, {60, 56, 58}, {200, 170, 120}}},
        {"gull", {{240, 240, 236}, {176, 182, 190}, {110, 116, 126}}},
        {"duck", {{150, 110, 70}, {236, 232, 220}, {90, 120, 80}, {60, 52, 46}}},
        {"bird", {{170, 90, 60}, {80, 110, 170}, {200, 60, 50}, {120, 100, 80}, {230, 190, 60}, {50, 50, 60}}},
        {"bollard", iron},
        {"anchor", iron},
        {"street_lamp", iron},
        {"barrel", woods},
        {"crate", woods},
        {"firewood", woods},
        {"oar", woods},
        {"rolling_pin", woods},
    };
    auto it = byName.find(object.name);
    if (it != byName.end())
        return &it->second;
    if (object.kind == objects::Kind::Plant)
        return &greens;
    return nullptr;
}

} // namespace content::levels
