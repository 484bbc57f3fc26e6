#pragma once
// GLSL ES 1.00 sources of the renderer. Every source starts with
// "#version 100" so that the same text also links on a desktop GL 2.1
// compatibility context.
#include <string>

namespace engine::render::shaders {

// Quads: design-space position mapped to clip space by one scale and offset.
// a_slot picks the batch's texture a vertex samples (0: none, plain colour).
// a_order, the quad's place in its batch, sets its depth: a later quad is
// nearer (a batch drawn with the depth test lets its opaque cores hide
// what lies behind them; other batches draw without the test).
inline constexpr const char* quadVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_slot;
attribute float a_order;
uniform vec4 u_designToClip;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_slot;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_slot = a_slot;
    gl_Position = vec4(a_position * u_designToClip.xy + u_designToClip.zw, 1.0 - (a_order + 1.0) / 8193.0, 1.0);
}
)";

// The fragment shader for a batch of `textures` textures (u_texture0...),
// with plain colour quads among them or not. A stencil mask marks only the
// fragments more opaque than u_alphaThreshold. With one texture and no plain
// colour it samples without looking at the slot. Untinted (every quad opaque
// white) it leaves out the multiply by the colour, which changes no byte.
inline std::string quadFragment(int textures, bool plainColour, bool stencilMask, bool tinted = true)
{
    std::string s = "#version 100\nprecision mediump float;\n";
    for (int i = 0; i < textures; ++i) s += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    if (stencilMask) s += "uniform float u_alphaThreshold;\n";
    s += "varying vec2 v_uv;\nvarying vec4 v_color;\nvarying float v_slot;\nvoid main() {\n";
    if (textures == 1 && !plainColour) {
        s += std::string("    vec4 c = texture2D(u_texture0, v_uv)") + (tinted ? " * v_color" : "") + ";\n";
    } else {
        s += "    vec4 c = vec4(1.0);\n";
        for (int i = 0; i < textures; ++i) {
            const std::string n = std::to_string(i);
            s += "    if (v_slot > " + n + ".5 && v_slot < " + std::to_string(i + 1) +
                 ".5) c = texture2D(u_texture" + n + ", v_uv);\n";
        }
        if (tinted) s += "    c = c * v_color;\n";
    }
    if (stencilMask) s += "    if (c.a <= u_alphaThreshold) discard;\n";
    s += "    gl_FragColor = c;\n}\n";
    return s;
}

// Transition layers placed as (possibly rotated, perspective) quads. The
// position arrives in clip space with w, so texturing stays perspective-correct.
inline constexpr const char* placeVertex = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = a_position;
}
)";

inline constexpr const char* placeFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_uv).rgb * u_color.rgb, u_color.a);
}
)";

// Transitions that mix the two layers pixel by pixel (wipes, fades, tiles,
// split rows and columns). u_mode picks the rule; see TransitionCompositor.
inline constexpr const char* mixFragment = R"(#version 100
precision highp float;
uniform sampler2D u_old;
uniform sampler2D u_new;
uniform int u_mode;
uniform float u_progress;
uniform vec2 u_tiles;   // tile grid: columns, rows
uniform float u_aspect; // width / height of the surface
varying vec2 v_uv;

float tileHash(vec2 tile) {
    return fract(sin(dot(tile, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float p = u_progress;
    vec2 uv = v_uv;
    vec4 oldC = texture2D(u_old, uv);
    vec4 newC = texture2D(u_new, uv);
    float showNew = 0.0;
    vec2 tile = floor(uv * u_tiles);
    vec2 tileT = (tile + 0.5) / u_tiles;
    if (u_mode == 1 || u_mode == 2) {            // radial wipes from twelve o'clock
        vec2 d = vec2((uv.x - 0.5) * u_aspect, uv.y - 0.5);
        float a = atan(d.x, d.y);                // clockwise from up, -pi..pi
        if (a < 0.0) a += 6.2831853;
        if (u_mode == 1) a = 6.2831853 - a;
        showNew = step(a, p * 6.2831853);
    } else if (u_mode == 3) {                    // horizontal bar from the left
        showNew = step(uv.x, p);
    } else if (u_mode == 4) {                    // vertical bar from the bottom
        showNew = step(uv.y, p);
    } else if (u_mode == 5) {                    // new grows from the centre
        vec2 d = abs(uv - 0.5);
        showNew = step(max(d.x, d.y), p * 0.5);
    } else if (u_mode == 6) {                    // old shrinks to the centre
        vec2 d = abs(uv - 0.5);
        showNew = 1.0 - step(max(d.x, d.y), (1.0 - p) * 0.5);
    } else if (u_mode == 7) {                    // cross-fade
        showNew = p;
    } else if (u_mode == 10 || u_mode == 11) {   // tiles off along the diagonal
        float t = (tileT.x + tileT.y) * 0.5;
        if (u_mode == 11) t = 1.0 - t;
        showNew = step(t, p);
    } else if (u_mode == 12 || u_mode == 13) {   // rows fade out upward / downward
        float t = u_mode == 12 ? tileT.y : 1.0 - tileT.y;
        showNew = clamp((p * 1.25 - t) / 0.25, 0.0, 1.0);
    } else if (u_mode == 14) {                   // tiles off in random order
        showNew = step(tileHash(tile), p);
    } else if (u_mode == 15) {                   // alternate rows slide left and right
        float dir = mod(tile.y, 2.0) < 0.5 ? 1.0 : -1.0;
        vec2 src = vec2(uv.x - dir * p, uv.y);
        if (src.x >= 0.0 && src.x <= 1.0) { oldC = texture2D(u_old, src); showNew = 0.0; }
        else showNew = 1.0;
    } else if (u_mode == 16) {                   // alternate columns slide up and down
        float dir = mod(tile.x, 2.0) < 0.5 ? 1.0 : -1.0;
        vec2 src = vec2(uv.x, uv.y - dir * p);
        if (src.y >= 0.0 && src.y <= 1.0) { oldC = texture2D(u_old, src); showNew = 0.0; }
        else showNew = 1.0;
    } else if (u_mode == 17 || u_mode == 18) {   // through black or white
        vec4 through = u_mode == 17 ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(1.0);
        if (p < 0.5) { newC = through; showNew = p * 2.0; }
        else { oldC = through; showNew = (p - 0.5) * 2.0; }
    }
    gl_FragColor = vec4(mix(oldC.rgb, newC.rgb, showNew), 1.0);
}
)";

} // namespace engine::render::shaders
