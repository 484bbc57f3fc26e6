/*
 * Draws short texts into textures from a glyph table compiled into the program. renderText does
 * the work: it looks up each character with glyphFor, paints the set bits as white squares into a
 * transparent RGBA buffer and uploads that as a texture. makeTextSprite wraps such a texture in a
 * new sprite, and setSpriteText gives an existing sprite a new one. No glyph or texture is cached,
 * so each call pays for a full rendering.
 */
#include "hosts/shared/services/PixelFont.h"

#include "engine/platform/Image.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace diffcase::services {
namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// One character and its rows from top to bottom, with the lowest five bits of each row as its
// columns.
struct Glyph {
    char c;
    std::array<uint8_t, kGlyphHeight> rows; // bit 4 is the left column
};

constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {',', {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'(', {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}},
    {')', {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}},
    {'/', {0b00001, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b10000}},
    {'\'', {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
};

// A linear search, short enough for labels. Null means the table has no such character, which
// includes the space.
const Glyph* glyphFor(char c)
{
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char.
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kGlyphs)
        if (g.c == upper) return &g;
    return nullptr;
}

// Each byte of the text takes one cell, so a character encoded in several bytes leaves several
// blank cells.
engine::RefPtr<engine::Texture> renderText(std::string_view text, int scale)
{
    if (scale < 1) scale = 1;
    const int advance = (kGlyphWidth + 1) * scale;
    // The last character needs no gap after it, so one scaled column is taken off. Two characters
    // at scale 3 have an advance of 18 and give 2 * 18 - 3 = 33 pixels in width and 21 in height.
    // An empty text would give -3, and the lower bound turns that into one transparent column.
    const int width = std::max<int>(1, int(text.size()) * advance - scale);
    const int height = kGlyphHeight * scale;
    // Zero in all four channels is transparent, so only the set font pixels need painting below.
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = glyphFor(text[i]);
        // The cell stays transparent but keeps its width, since x is computed from the index i and
        // not from the glyphs drawn so far.
        if (!glyph) continue;
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col) {
                // Column 0 tests 0x10, the left bit, and column 4 tests 0x01, the right one.
                if (!(glyph->rows[row] & (0x10 >> col))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        // At scale 3, column 2 of the second character covers x from 18 + 6 = 24
                        // to 26, and row 1 covers y from 3 to 5.
                        const int x = int(i) * advance + col * scale + dx, y = row * scale + dy;
                        uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
                        // Opaque white reads the same with straight or premultiplied alpha, and it
                        // lets the caller choose the ink with the sprite's colour.
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
            }
    }
    engine::Image image;
    image.setPixels(width, height, std::move(rgba));
    return engine::Texture::create(image);
}

} // namespace

engine::RefPtr<engine::Sprite> makeTextSprite(std::string_view text, int scale)
{
    auto sprite = engine::Sprite::createWithTexture(renderText(text, scale).get());
    return sprite;
}

// The sprite does not remember its scale: pass the one it was made with, or the letters change
// size.
void setSpriteText(engine::Sprite& sprite, std::string_view text, int scale)
{
    sprite.setTexture(renderText(text, scale).get());
}

} // namespace diffcase::services
