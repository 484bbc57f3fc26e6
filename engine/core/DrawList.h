#pragma once
// A frame's draw list kept in a folder, to draw it again elsewhere (the peer
// benchmark replays the frames of real screens): `list.txt` holds the frame
// and its commands in order, one a line, and each texture the quads sample is
// a PNG file beside it (`texture-N.png`). Written from what a
// RecordingRenderer kept; read back with textures of their own.
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

#include <string>
#include <vector>

namespace engine {

class DrawList {
public:
    FrameInfo frame;
    std::vector<RecordingRenderer::Command> commands; // quads point into textures
    std::vector<RefPtr<Texture>> textures;

    // The recorder's last frame into the folder (made if missing). False, and
    // error() says why, when a file cannot be written or a texture has no pixels.
    static bool write(const RecordingRenderer& recorded, const std::string& folder, std::string* error);
    // False, and `error` says why, when the folder's list or a texture is missing or malformed.
    bool read(const std::string& folder, std::string* error);

    // Sends the commands to a renderer as one frame; without the backdrop's
    // end when `backdrop` is false (the renderer then draws all of it each time).
    void replay(Renderer& renderer, bool backdrop = true) const;
    // The surface's worth of pixels the quads cover (each quad's box on the
    // surface, clipped to the surface and to the clip rectangles).
    double surfacesCovered() const;
    size_t quadCount() const;
};

} // namespace engine
