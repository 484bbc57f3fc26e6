// The atlas fonts of the counters, timers and level numbers.

#include "content/common/AtlasFont.h"
#include "content/screens/Assets.h"
#include "content/screens/Generator.h"

namespace content {

// Turns a table of fonts into one job each. The cell size, first character and picture path come
// from the shared layout in Assets.h, so the atlas drawn here agrees with whatever else uses that
// layout; only the looks are set here.
void addFontJobs(Jobs& jobs, const Output& out)
{
    struct Font {
        const layout::AtlasFont& layout;
        TextStyle style;
        Rgb top;
        // Zero marks no character. The time fonts name '.', and the life timer names '/'.
        char drawnAsColon = 0;
        // In ASCII ':' follows '9' directly, so the default range ends just past the digits. The
        // name fonts run to '~', the last printable character, and must spell out the 0 before it
        // because the fields are filled by position.
        char last = ':';
    };
    const Font fonts[] = {
        {assets::fontCounter,
         {Face::SansBold, 34, palette::brassLight, 1, 2.5, palette::navyDeep},
         palette::brassGlow},
        {assets::fontTime,
         {Face::SansBold, 46, palette::paper, 1, 3, palette::navyDeep},
         palette::white,
         '.'},
        {assets::fontTimeRed,
         {Face::SansBold, 46, palette::danger, 1, 3, palette::dangerDark},
         palette::signalLight,
         '.'},
        {assets::fontLevel, {Face::SerifBold, 40, palette::ink, 1, 0, palette::ink}, palette::inkSoft},
        {assets::fontBig, {Face::SerifBold, 70, palette::brass, 1, 4, palette::navyDeep}, palette::brassGlow},
        {assets::fontSmall, {Face::SansBold, 28, palette::paper, 1, 2, palette::navyDeep}, palette::white},
        {assets::fontLifeTime,
         {Face::SansBold, 28, palette::paper, 1, 2, palette::navyDeep},
         palette::white,
         '/'},
        {assets::fontBoardName, {Face::MonoBold, 25, palette::ink, 1, 0, palette::ink}, palette::ink, 0, '~'},
        {assets::fontBoardNameBig,
         {Face::MonoBold, 37, palette::ink, 1, 0, palette::ink},
         palette::inkSoft,
         0,
         '~'},
    };
    for (const Font& f : fonts) {
        AtlasFontStyle font{f.layout.firstChar,  f.last,  f.layout.itemWidth,
                            f.layout.itemHeight, f.style, f.top,
                            f.drawnAsColon};
        std::string path = f.layout.picture;
        // The job keeps its own copies, because the table is gone when it runs.
        jobs.push_back({path, [out, font, path] { out.bytes(path, renderAtlasFont(font)); }});
    }
}

} // namespace content
