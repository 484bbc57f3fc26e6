/*
 * Turns job results into files below the asset root. A picture job copies all it needs, so its
 * canvas is created, drawn and written only when the job runs, on whichever thread that is.
 */
#include "content/screens/Generator.h"

#include "content/common/FileOutput.h"

namespace content {

void Output::bytes(const std::string& relative, const std::string& data) const
{
    writeFile(root / relative, data);
}

void Output::picture(const std::string& relative, const Canvas& canvas) const
{
    writeFile(root / relative, canvas.pngBytes());
}

void pictureJob(Jobs& jobs, const Output& out, const std::string& path, int w, int h, DrawPicture draw)
{
    jobs.push_back({path, [out, path, w, h, draw] {
                        Canvas c(w, h);
                        draw(c.cr(), w, h);
                        out.picture(path, c);
                    }});
}

} // namespace content
