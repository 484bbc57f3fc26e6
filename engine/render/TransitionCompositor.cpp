/*
 * Draws one frame of a transition between two layer textures into the bound framebuffer. compose()
 * sends the kinds that isPixelMix() picks to mix(), which covers the viewport with one quad
 * reading both layers; for the rest it clears to the background, lets placeScenes() turn the
 * progress into a placement for each visible layer, and has place() project and draw it. init()
 * must have succeeded first, as it builds both programs and looks up their uniforms. The drawing
 * methods return their number of draw calls.
 */
#include "engine/render/detail/TransitionCompositor.h"

#include "engine/core/Transition.h"
#include "engine/render/detail/Shaders.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265f;

float radians(float degrees) { return degrees * kPi / 180.0f; }

// The position is in clip space with its own w, which lets GL interpolate u and v in perspective.
struct PlacedVertex {
    float x, y, z, w;
    float u, v;
};

// One quad as a triangle strip, with the bound program's position and uv.
void drawStrip(const PlacedVertex (&v)[4])
{
    // With no buffer bound, the pointers below are plain memory addresses, read during
    // glDrawArrays; the vertices need to live only that long.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // This layout fills only 0 and 1; arrays left enabled would be fetched from whatever pointers
    // were set last.
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), &v[0].x);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), &v[0].u);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The ranges are the enum's numeric values, so renumbering TransitionKind changes which path a
// kind takes. 0, 8, 9 and those above 18 are placed as geometry.
bool isPixelMix(TransitionKind kind)
{
    int k = int(kind);
    return (k >= 1 && k <= 7) || (k >= 10 && k <= 18);
}

// The placements of both layers for the geometric kinds. A layer whose
// placement is not filled in is not drawn; `newOnTop` orders them.
struct Scenes {
    bool drawOld = false, drawNew = false;
    LayerPlacement old, incoming;
};

// The old layer turns from 0 to 90 degrees, then the new one from -90 to 0 (signs swapped for
// direction -1). Both are edge-on at the middle, which hides the swap: p = 0.25 gives the old
// layer 45 degrees, p = 0.75 gives the new one -45. With zoom the scale dips from 1 to 0.5 at the
// middle and returns.
void flip(Scenes& s, float p, float axisX, float axisY, float direction, bool zoom)
{
    float zoomScale = zoom ? 1.0f - 0.5f * std::sin(kPi * p) : 1.0f;
    if (p < 0.5f) {
        s.drawOld = true;
        s.old.axisX = axisX;
        s.old.axisY = axisY;
        s.old.turn = direction * p * 180.0f;
        s.old.scale = zoomScale;
    } else {
        s.drawNew = true;
        s.incoming.axisX = axisX;
        s.incoming.axisY = axisY;
        s.incoming.turn = -direction * (1.0f - p) * 180.0f;
        s.incoming.scale = zoomScale;
    }
}

Scenes placeScenes(TransitionKind kind, float p, float w, float h)
{
    Scenes s;
    // Both parts of the slanted axis are this long, so that the axis has length 1, as the rotation
    // in place() needs.
    const float diagonal = std::sqrt(0.5f);
    using K = TransitionKind;
    switch (kind) {
    case K::JumpZoom: {
        // Old: shrink to half, then jump out to the left; new: jump in from the right, then grow.
        float jump = 0.15f * h;
        if (p < 0.5f) {
            float t = p * 2;
            s.drawOld = true;
            // The shrink is done at t = 0.5 and the jump takes the rest: p = 0.375 gives t = 0.75
            // and u = 0.5, so the layer is half a width to the left and at the top of its arc.
            s.old.scale = 1.0f - 0.5f * std::min(t * 2, 1.0f);
            if (t > 0.5f) {
                float u = (t - 0.5f) * 2;
                s.old.offsetX = -u * w;
                s.old.offsetY = std::sin(kPi * u) * jump;
            }
        } else {
            float t = (p - 0.5f) * 2;
            s.drawNew = true;
            s.incoming.scale = 0.5f;
            if (t < 0.5f) {
                float u = t * 2;
                s.incoming.offsetX = (1.0f - u) * w;
                s.incoming.offsetY = std::sin(kPi * u) * jump;
            } else {
                // Starts from the 0.5 held during the jump and reaches full size at t = 1.
                s.incoming.scale = 0.5f + 0.5f * (t - 0.5f) * 2;
            }
        }
        break;
    }
    case K::PageTurnForward: // the old page turns over toward the viewer, uncovering the new one
        s.drawNew = s.drawOld = true;
        s.old.pivotX = 0;
        s.old.turn = -p * 90.0f;
        s.old.shade = 1.0f - 0.5f * p;
        break;
    case K::PageTurnBackward: // the new page turns back down over the old one
        s.drawOld = s.drawNew = true;
        s.incoming.pivotX = 0;
        s.incoming.turn = -(1.0f - p) * 90.0f;
        s.incoming.shade = 0.5f + 0.5f * p;
        break;
    case K::FlipXLeft: flip(s, p, 0, 1, 1, false); break;
    case K::FlipXRight: flip(s, p, 0, 1, -1, false); break;
    case K::FlipYUp: flip(s, p, 1, 0, 1, false); break;
    case K::FlipYDown: flip(s, p, 1, 0, -1, false); break;
    case K::FlipAngularLeft: flip(s, p, diagonal, diagonal, 1, false); break;
    case K::FlipAngularRight: flip(s, p, diagonal, diagonal, -1, false); break;
    case K::ZoomFlipXLeft: flip(s, p, 0, 1, 1, true); break;
    case K::ZoomFlipXRight: flip(s, p, 0, 1, -1, true); break;
    case K::ZoomFlipYUp: flip(s, p, 1, 0, 1, true); break;
    case K::ZoomFlipYDown: flip(s, p, 1, 0, -1, true); break;
    case K::ZoomFlipAngularLeft: flip(s, p, diagonal, diagonal, 1, true); break;
    case K::ZoomFlipAngularRight: flip(s, p, diagonal, diagonal, -1, true); break;
    case K::ShrinkGrow:
        s.drawOld = s.drawNew = true;
        // The floor keeps the quad from collapsing to a point when the progress reaches either
        // end.
        s.old.scale = std::max(1.0f - p, 0.01f);
        s.old.pivotX = 2.0f / 3;
        s.incoming.scale = std::max(p, 0.01f);
        s.incoming.pivotX = 1.0f / 3;
        break;
    case K::RotoZoom:
        if (p < 0.5f) {
            float t = p * 2;
            s.drawOld = true;
            s.old.scale = std::max(1.0f - t, 0.001f);
            s.old.spin = 720.0f * t;
        } else {
            float t = (p - 0.5f) * 2;
            s.drawNew = true;
            s.incoming.scale = std::max(t, 0.001f);
            // Two full turns, unwound to 0 so that the new layer ends upright.
            s.incoming.spin = 720.0f * (1.0f - t);
        }
        break;
    case K::MoveInL:
    case K::MoveInR:
    case K::MoveInT:
    case K::MoveInB:
    case K::SlideInL:
    case K::SlideInR:
    case K::SlideInT:
    case K::SlideInB: {
        int k = int(kind);
        bool push = k >= int(K::SlideInL);
        // Relies on the eight kinds being consecutive in the order of the case labels: the third
        // SlideIn kind is 6 after MoveInL, and 6 % 4 = 2 is the top.
        int from = (k - int(K::MoveInL)) % 4; // left, right, top, bottom
        float dx = from == 0 ? -w : from == 1 ? w : 0;
        float dy = from == 2 ? h : from == 3 ? -h : 0;
        s.drawOld = s.drawNew = true;
        // From the left at p = 0.25 the new layer is at -0.75w. A pushed old layer is at +0.25w,
        // just where the new one's right edge ends, so no gap opens between them.
        s.incoming.offsetX = dx * (1.0f - p);
        s.incoming.offsetY = dy * (1.0f - p);
        if (push) {
            s.old.offsetX = -dx * p;
            s.old.offsetY = -dy * p;
        }
        break;
    }
    default: s.drawNew = true; break;
    }
    return s;
}

} // namespace

// Builds both programs with position at 0 and uv at 1, the locations drawStrip() fills. Uniform
// locations belong to a linked program, so they are looked up after the builds and must be looked
// up again after any rebuild.
bool TransitionCompositor::init()
{
    if (!place_.build("transition-place", shaders::placeVertex, shaders::placeFragment,
                      {"a_position", "a_uv"}))
        return false;
    if (!mix_.build("transition-mix", shaders::placeVertex, shaders::mixFragment, {"a_position", "a_uv"}))
        return false;
    placeColor_ = place_.uniform("u_color");
    placeTexture_ = place_.uniform("u_texture");
    mixMode_ = mix_.uniform("u_mode");
    mixProgress_ = mix_.uniform("u_progress");
    mixTiles_ = mix_.uniform("u_tiles");
    mixAspect_ = mix_.uniform("u_aspect");
    mixOld_ = mix_.uniform("u_old");
    mixNew_ = mix_.uniform("u_new");
    return true;
}

int TransitionCompositor::compose(TransitionKind kind, float progress, GLuint oldLayer, GLuint newLayer,
                                  int width, int height, Color4B background)
{
    float p = std::clamp(progress, 0.0f, 1.0f);
    const TransitionKind k = kind;
    // These are switched off for the whole composition and not restored, so later drawing must set
    // what it needs.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, width, height);
    if (isPixelMix(k)) return mix(int(kind), p, oldLayer, newLayer, width, height);

    // The background's own alpha is not used; the frame is cleared opaque.
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Scenes s = placeScenes(k, p, float(width), float(height));
    int calls = 0;
    if (s.drawOld) calls += place(oldLayer, s.old, width, height);
    if (s.drawNew) calls += place(newLayer, s.incoming, width, height);
    return calls;
}

int TransitionCompositor::place(GLuint texture, const LayerPlacement& pl, int width, int height)
{
    const float w = float(width), h = float(height);
    // A point on the screen plane (tz = 0) gets a perspective of 1 and keeps its pixel position,
    // so an unturned layer at scale 1 fills the screen exactly.
    const float eye = h / 1.1566f; // distance of the eye from the screen plane
    const float pivotX = pl.pivotX * w, pivotY = pl.pivotY * h;
    // The minus makes a positive spin clockwise, as y points up here.
    const float turn = radians(pl.turn), spin = -radians(pl.spin);
    const float ct = std::cos(turn), st = std::sin(turn), cs = std::cos(spin), ss = std::sin(spin);
    const float corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    PlacedVertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Scale, spin and turn all act about the pivot, in this order; the offset is added
        // afterwards and so is not scaled or turned.
        float x = (corners[i][0] - pivotX) * pl.scale, y = (corners[i][1] - pivotY) * pl.scale;
        float rx = x * cs - y * ss, ry = x * ss + y * cs;
        // Rodrigues' rotation about the in-plane axis (axisX, axisY, 0).
        float along = pl.axisX * rx + pl.axisY * ry;
        float tx = rx * ct + pl.axisX * along * (1 - ct);
        float ty = ry * ct + pl.axisY * along * (1 - ct);
        // Larger tz is nearer the eye. About the axis (0, 1) at 90 degrees, a corner 100 to the
        // right of the pivot gets tx = 0 and tz = -100, straight away from the viewer.
        float tz = (pl.axisX * ry - pl.axisY * rx) * st;
        float px = pivotX + pl.offsetX + tx, py = pivotY + pl.offsetY + ty;
        // Corners at or behind the eye would divide by zero or flip over; the limit caps the
        // enlargement at 20 times.
        float depth = std::max(eye - tz, eye * 0.05f);
        float perspective = eye / depth;
        float sx = w / 2 + (px - w / 2) * perspective, sy = h / 2 + (py - h / 2) * perspective;
        // GL divides by w again, so the position is multiplied by it first. With tz at half the
        // eye distance, perspective is 2 and w is 0.5: the corner lands at the same place, and the
        // texture is foreshortened correctly.
        float clipW = 1.0f / perspective;
        v[i] = {(sx / w * 2 - 1) * clipW, (sy / h * 2 - 1) * clipW, 0, clipW,
                corners[i][0] / w,        corners[i][1] / h};
    }
    glUseProgram(place_.id());
    glUniform4f(placeColor_, pl.shade, pl.shade, pl.shade, 1.0f);
    glUniform1i(placeTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    drawStrip(v);
    return 1;
}

int TransitionCompositor::mix(int mode, float progress, GLuint oldLayer, GLuint newLayer, int width,
                              int height)
{
    const PlacedVertex v[4] = {
        {-1, -1, 0, 1, 0, 0}, {1, -1, 0, 1, 1, 0}, {-1, 1, 0, 1, 0, 1}, {1, 1, 0, 1, 1, 1}};
    float aspect = float(width) / float(height);
    // Rows are chosen to make the tiles about square: at 1920x1080, 12 / 1.78 = 6.75 rounds to 7.
    float cols = 12, rows = std::round(12 / aspect);
    if (mode == int(TransitionKind::FadeUp) || mode == int(TransitionKind::FadeDown)) rows = 16;
    if (mode == int(TransitionKind::SplitRows)) {
        cols = 1;
        rows = 3;
    }
    if (mode == int(TransitionKind::SplitCols)) {
        cols = 3;
        rows = 1;
    }
    glUseProgram(mix_.id());
    glUniform1i(mixMode_, mode);
    glUniform1f(mixProgress_, progress);
    // Beyond an aspect of 24 the rounding above gives 0 rows, hence the minimum of one.
    glUniform2f(mixTiles_, cols, std::max(rows, 1.0f));
    glUniform1f(mixAspect_, aspect);
    glUniform1i(mixOld_, 0);
    glUniform1i(mixNew_, 1);
    // Units match the sampler values set above. Unit 0 comes last so that it is left active for
    // later binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, newLayer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, oldLayer);
    drawStrip(v);
    return 1;
}

} // namespace engine::render
