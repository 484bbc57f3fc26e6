// The generators' PNG encoder: what it writes decodes to the same pixels, with the
// colour type its rows have, and rows that do not fill the picture are refused.
#include "content/common/PngEncoder.h"
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using content::unfilteredPngBytes;

TEST(PngEncoder, DecodesToTheSamePixelsWithTheRowsColourType)
{
    struct Case {
        int channels;
        uint8_t colourType; // the IHDR's
    };
    // Three channels are colour type 2, plain RGB, and four are type 6, RGB with alpha.
    for (Case c : {Case{3, 2}, Case{4, 6}}) {
        const int w = 5, h = 3;
        std::vector<uint8_t> rows(size_t(w) * h * size_t(c.channels));
        // The product wraps at 256, and as 37 is odd no value repeats within the 60 bytes at most
        // used here. A swapped channel, pixel or row therefore shows up.
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i * 37 + 11);
        const std::string png = unfilteredPngBytes(rows, w, h, c.channels);
        ASSERT_GT(png.size(), 26u);
        // Byte 25 follows the signature (8), the chunk's length and type (4 + 4), width and height
        // (4 + 4) and the bit depth (1).
        EXPECT_EQ(uint8_t(png[25]), c.colourType) << c.channels << " channels";

        engine::Image image;
        ASSERT_TRUE(image.decodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size()))
            << image.error();
        ASSERT_EQ(image.width(), w);
        ASSERT_EQ(image.height(), h);
        for (size_t p = 0; p < size_t(w) * h; ++p)
            for (int k = 0; k < 4; ++k) {
                // The decoder gives four bytes per pixel, so alpha must read 255 where the rows
                // had none.
                const uint8_t want = k < c.channels ? rows[p * size_t(c.channels) + size_t(k)] : 255;
                ASSERT_EQ(image.pixels()[p * 4 + size_t(k)], want) << "pixel " << p << " byte " << k;
            }
    }
}

TEST(PngEncoder, RefusesRowsThatDoNotFitThePicture)
{
    struct Case {
        size_t bytes;
        int width, height, channels;
    };
    // One byte short of 48; 48 bytes where four channels need 64; a picture without width, whose
    // zero bytes would fit; and two channels, whose 32 bytes would fit too.
    for (Case c : {Case{4 * 4 * 3 - 1, 4, 4, 3}, Case{4 * 4 * 3, 4, 4, 4}, Case{0, 0, 4, 3},
                   Case{4 * 4 * 2, 4, 4, 2}}) {
        const std::vector<uint8_t> rows(c.bytes, 128);
        EXPECT_THROW(unfilteredPngBytes(rows, c.width, c.height, c.channels), std::runtime_error)
            << c.bytes << " bytes, " << c.width << "x" << c.height << "x" << c.channels;
    }
}

} // namespace
