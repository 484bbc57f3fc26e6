// Notices the game lays over whatever screen is running, outside any layout.

#include "content/common/Shapes.h"
#include "content/common/Text.h"
#include "content/screens/Generator.h"

namespace content {

void addNoticeJobs(Jobs& jobs, const Output& out)
{
    // Another copy of the game holds the data folder: this window's progress is not saved.
    pictureJob(jobs, out, "res/ui/notice_another_copy.png", 620, 150, [](cairo_t* cr, double w, double h) {
        drawPanel(cr, 8, 8, w - 16, h - 20, navyCard());
        drawParagraph(
            cr, "Another copy of the game is open. Progress in this window will not be kept while it is.",
            w / 2, h / 2 - 4, w - 70, 32, {Face::SansBold, 25, palette::paper});
    });
}

} // namespace content
