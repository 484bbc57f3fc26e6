/*
 * Checks that PNG data decodes to RGBA pixels, four bytes each, that encoding reverses this, and
 * that bad input is refused with an empty image and a message. Valid pictures come from two
 * sources: the encoder itself, fed with a computed pattern, and PngBuilder, which writes chosen
 * headers and chunks so that the decoder is not judged by its own encoder alone. Damaged input is
 * made by cutting, flipping or inventing bytes. Where a decoder may reasonably accept or refuse,
 * the test allows both but still checks the resulting state. The file tests go through the shared
 * FileUtils instance and reset it around their use.
 */
#include "PngBuilder.h"
#include "TempFolder.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <random>

using engine::Image;
using pngbuilder::Bytes;

namespace {

// A picture with every kind of pixel: opaque, half and fully transparent (with colour kept).
std::vector<uint8_t> testPattern(int width, int height)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding, so pixel (x, y) starts at (y * width + x) * 4.
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(x * 37 + y);
            p[1] = uint8_t(y * 53 + x * 3);
            p[2] = uint8_t((x ^ y) * 11);
            // Alpha cycles with x + y through 0, 128 and 255. Pixel (3, 0) is 111, 9, 33 with
            // alpha 0: its colour would be lost if transparent pixels were cleared or
            // premultiplied on the way.
            p[3] = uint8_t((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255);
        }
    }
    return rgba;
}

Bytes encodedPattern(int width, int height)
{
    Bytes png;
    std::vector<uint8_t> rgba = testPattern(width, height);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(Image::encodePng(width, height, rgba.data(), png));
    return png;
}

// The state required after any failure: no pixels, both sizes zero and a reason given. Since
// callers reuse images, this also catches remains of an earlier picture.
void expectFailed(const Image& image)
{
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 0);
    EXPECT_FALSE(image.error().empty());
}

} // namespace

TEST(Image, EncodeThenDecodeGivesTheSamePixels)
{
    // Unequal sides make a swap of width and height, or a wrong row length, visible.
    const int w = 37, h = 23;
    std::vector<uint8_t> rgba = testPattern(w, h);
    Bytes png;
    ASSERT_TRUE(Image::encodePng(w, h, rgba.data(), png));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), pngbuilder::signature());

    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size())) << image.error();
    EXPECT_EQ(image.width(), w);
    EXPECT_EQ(image.height(), h);
    EXPECT_TRUE(image.error().empty());
    EXPECT_EQ(image.pixels(), rgba);
}

TEST(Image, DecodesAHandMadeRgbaPicture)
{
    // 2x1: red opaque, then transparent green.
    Bytes rows{0, 255, 0, 0, 255, 0, 255, 0, 0};
    // Colour type 6 is RGBA at 8 bits per channel. The leading 0 in the row is its filter byte,
    // meaning no filter, and not a part of the pixels.
    Bytes png = pngbuilder::png(2, 1, 8, 6, rows);
    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size())) << image.error();
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 0}));
}

TEST(Image, GreyscaleBecomesOpaqueRgba)
{
    // Two rows of three grey samples, each row led by its filter byte. A sample is repeated into
    // red, green and blue, so 10 becomes 10, 10, 10, 255.
    Bytes rows{0, 10, 200, 0, 0, 0, 255, 77};
    Bytes png = pngbuilder::png(3, 2, 8, 0, rows);
    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size())) << image.error();
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{10, 10, 10, 255, 200, 200, 200, 255, 0,  0,  0,  255,
                                                    0,  0,  0,  255, 255, 255, 255, 255, 77, 77, 77, 255}));
}

TEST(Image, PaletteWithTransparencyIsExpanded)
{
    Bytes palette{255, 0, 0, 0, 0, 255};
    Bytes trns{0}; // entry 0 fully transparent, entry 1 opaque by default
    Bytes rows{0, 0, 1};
    // Colour type 3 makes the row bytes indexes into PLTE. tRNS must follow PLTE, and being
    // shorter than the palette it leaves the remaining entries opaque.
    Bytes png = pngbuilder::png(2, 1, 8, 3, rows, {{"PLTE", palette}, {"tRNS", trns}});
    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size())) << image.error();
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{255, 0, 0, 0, 0, 0, 255, 255}));
}

TEST(Image, SixteenBitsPerChannelAreNarrowed)
{
    // Samples are big-endian pairs after the filter byte: 0xABCD narrows to 0xAB and 0x1234 to
    // 0x12. Colour type 2 has no alpha, so the fourth channel is filled in as opaque.
    Bytes rows{0, 0xAB, 0xCD, 0x12, 0x34, 0xFF, 0xFF};
    Bytes png = pngbuilder::png(1, 1, 16, 2, rows);
    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size())) << image.error();
    ASSERT_EQ(image.pixels().size(), 4u);
    EXPECT_EQ(image.pixels()[0], 0xAB);
    EXPECT_EQ(image.pixels()[1], 0x12);
    EXPECT_EQ(image.pixels()[2], 0xFF);
    EXPECT_EQ(image.pixels()[3], 0xFF);
}

TEST(Image, EveryTruncationFailsCleanly)
{
    Bytes png = encodedPattern(40, 30);
    // The last IDAT's checksum (4 bytes) and IEND (12 bytes) close the file.
    const size_t pixelDataEnd = png.size() - 12 - 4;
    // Stops one short of the full size, so the intact file is not among the prefixes.
    for (size_t length = 0; length < png.size(); ++length) {
        Image image;
        bool ok = image.decodePng(png.data(), length);
        // Up to this point some compressed data is missing and decoding must fail. In the last 16
        // bytes either outcome is accepted, but a success has to deliver the complete picture.
        if (length < pixelDataEnd) {
            EXPECT_FALSE(ok) << "prefix of " << length << " bytes";
            expectFailed(image);
        } else if (ok) {
            // Only what follows the compressed pixels is missing: they are all there.
            EXPECT_EQ(image.pixels(), testPattern(40, 30));
        }
    }
}

TEST(Image, TruncationAfterTheHeaderSaysWhy)
{
    Bytes png = encodedPattern(16, 16);
    Image image;
    // 40 bytes hold the signature (8), the whole IHDR chunk (25) and 7 bytes of the next chunk, so
    // the cut falls inside that chunk's length and type.
    EXPECT_FALSE(image.decodePng(png.data(), 40));
    expectFailed(image);
}

TEST(Image, GarbageIsRejected)
{
    // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        Bytes garbage(size_t(random() % 2000) + 1);
        for (uint8_t& b : garbage) b = uint8_t(random());
        // Odd rounds start with a real signature, so the garbage gets past the first check and
        // reaches the chunk reader. The copy is bounded because the buffer may be as short as one
        // byte.
        if (round % 2)
            std::copy_n(pngbuilder::signature().begin(), std::min<size_t>(8, garbage.size()),
                        garbage.begin());
        Image image;
        EXPECT_FALSE(image.decodePng(garbage.data(), garbage.size()));
        expectFailed(image);
    }
    Image image;
    const char* text = "this is not a picture at all";
    EXPECT_FALSE(image.decodePng(reinterpret_cast<const uint8_t*>(text), 28));
    expectFailed(image);
    // No data at all must also count as a failure with a message, not as an empty picture.
    EXPECT_FALSE(image.decodePng(nullptr, 0));
    expectFailed(image);
    Bytes zeros(4096, 0);
    EXPECT_FALSE(image.decodePng(zeros.data(), zeros.size()));
    expectFailed(image);
}

TEST(Image, FlippedBitsNeverCrash)
{
    Bytes good = encodedPattern(20, 20);
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        Bytes bad = good;
        // One to four flips, depending on the round.
        for (int flips = 0; flips < 1 + round % 4; ++flips)
            bad[random() % bad.size()] ^= uint8_t(1u << (random() % 8));
        Image image;
        // Success is possible, for instance when two flips hit the same bit and cancel out. What
        // matters then is that the pixel buffer matches the reported size.
        if (image.decodePng(bad.data(), bad.size())) {
            EXPECT_EQ(image.pixels().size(), size_t(image.width()) * size_t(image.height()) * 4);
        } else {
            expectFailed(image);
        }
    }
}

TEST(Image, BadHeaderChecksumIsRejected)
{
    Bytes png = encodedPattern(4, 4);
    // Index 29 lies past the signature (8), the chunk's length and type (8) and its data (13). The
    // header fields stay valid, so the stored checksum is the sole reason to refuse.
    png[8 + 8 + 13] ^= 0x01; // last byte of IHDR's CRC
    Image image;
    EXPECT_FALSE(image.decodePng(png.data(), png.size()));
    expectFailed(image);
}

TEST(Image, CorruptPixelDataIsRejectedByItsChunkChecksum)
{
    // The zlib stream's own Adler-32 is not checked (it repeats the IDAT CRC's
    // work); the CRC alone must refuse pixel data changed in transit.
    const Bytes good = encodedPattern(40, 30);
    // An IHDR chunk takes 4 bytes of length, 4 of type, 13 of data and 4 of checksum, which puts
    // the next chunk at offset 33. The assertion below confirms that it is IDAT before its length
    // is trusted.
    const size_t idat = 8 + 25; // signature, IHDR chunk
    ASSERT_EQ(std::string(good.begin() + long(idat) + 4, good.begin() + long(idat) + 8), "IDAT");
    // Chunk lengths are big-endian: the bytes 0, 0, 1, 44 mean 256 + 44 = 300.
    const size_t length = size_t(good[idat]) << 24 | size_t(good[idat + 1]) << 16 |
                          size_t(good[idat + 2]) << 8 | good[idat + 3];
    for (size_t at :
         {idat + 8, idat + 8 + length / 2, idat + 8 + length - 1}) { // first, middle and last data byte
        Bytes bad = good;
        bad[at] ^= 0x10;
        Image image;
        EXPECT_FALSE(image.decodePng(bad.data(), bad.size())) << "byte " << at;
        expectFailed(image);
    }
}

TEST(Image, HugeDimensionsAreRefusedBeforeAllocating)
{
    // 8193 is one past the accepted side of 8192, and pairing it with 1 shows that each side is
    // checked by itself and not just the area. 100000 x 100000 needs 40,000,000,000 bytes, which
    // would wrap in 32-bit arithmetic.
    for (auto [w, h] :
         {std::pair<uint32_t, uint32_t>{100000, 100000}, {8193, 1}, {1, 8193}, {0x7fffffff, 0x7fffffff}}) {
        Bytes png = pngbuilder::png(w, h, 8, 6, Bytes{0, 1, 2, 3, 4});
        Image image;
        EXPECT_FALSE(image.decodePng(png.data(), png.size())) << w << "x" << h;
        expectFailed(image);
    }
}

TEST(Image, TinyFileClaimingTheLargestSizeIsRefused)
{
    // 8192x8192 is allowed, but 60 bytes cannot inflate to 256 MiB of pixels.
    Bytes png = pngbuilder::png(8192, 8192, 8, 6, Bytes{0, 1, 2, 3, 4});
    Image image;
    EXPECT_FALSE(image.decodePng(png.data(), png.size()));
    expectFailed(image);
    // The message must name the claimed size.
    EXPECT_NE(image.error().find("8192x8192"), std::string::npos) << image.error();
}

TEST(Image, OversizedTextChunkIsRefused)
{
    // 5 MiB in a single chunk that contributes nothing to the picture.
    Bytes text(5u << 20, 'x');
    std::copy_n("Comment", 8, text.begin()); // keyword and its NUL
    Bytes png = pngbuilder::png(1, 1, 8, 6, Bytes{0, 1, 2, 3, 4}, {{"tEXt", text}});
    Image image;
    if (image.decodePng(png.data(), png.size())) {
        // Skipping the chunk is as good as refusing it: only the pixels are kept.
        EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
    } else {
        expectFailed(image);
    }
}

TEST(Image, AFailureClearsThePreviousPicture)
{
    Bytes png = encodedPattern(8, 8);
    Image image;
    ASSERT_TRUE(image.decodePng(png.data(), png.size()));
    // 20 bytes end inside the IHDR data, right after the width. The same object held an 8x8
    // picture a moment ago, and none of it may remain; the decode after this shows that a failure
    // does not spoil the object for later use.
    EXPECT_FALSE(image.decodePng(png.data(), 20));
    expectFailed(image);
    ASSERT_TRUE(image.decodePng(png.data(), png.size()));
    EXPECT_TRUE(image.error().empty());
}

TEST(Image, LoadFileGoesThroughFileUtils)
{
    TempFolder tmp;
    Bytes png = encodedPattern(5, 3);
    tmp.write("res/pic.png", std::string(png.begin(), png.end()));
    // Starts with a valid signature, so the file is found and recognised but its content cannot be
    // decoded.
    tmp.write("res/broken.png", "\x89PNG\r\n\x1a\n broken");
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.setAssetRoot(tmp.path());
    files.addSearchPath("res");

    Image image;
    ASSERT_TRUE(image.loadFile("pic.png")) << image.error();
    EXPECT_EQ(image.pixels(), testPattern(5, 3));

    EXPECT_FALSE(image.loadFile("missing.png"));
    expectFailed(image);
    // The error carries the requested name, both for a file that is not found and for one that
    // does not decode.
    EXPECT_NE(image.error().find("missing.png"), std::string::npos);

    EXPECT_FALSE(image.loadFile("broken.png"));
    expectFailed(image);
    EXPECT_NE(image.error().find("broken.png"), std::string::npos);

    EXPECT_FALSE(image.loadFile("res")); // a folder
    expectFailed(image);
    // The instance outlives this test, so it must not keep a root inside a folder that is about to
    // be deleted.
    files.reset();
}

TEST(Image, WritePngThenLoadIt)
{
    TempFolder tmp;
    std::vector<uint8_t> rgba = testPattern(9, 4);
    // An absolute path, so loading it back needs no asset root or search path.
    const std::string path = tmp.path() + "shot.png";
    ASSERT_TRUE(Image::writePng(path, 9, 4, rgba.data()));
    Image image;
    ASSERT_TRUE(image.loadFile(path)) << image.error();
    EXPECT_EQ(image.pixels(), rgba);
    // Missing parent folders are not created; writing simply fails.
    EXPECT_FALSE(Image::writePng(tmp.path() + "no/such/folder/shot.png", 9, 4, rgba.data()));
}

TEST(Image, EncodeRefusesBadArguments)
{
    // 16 bytes are exactly a 2x2 picture, so the null-pointer case below differs from a valid call
    // in the pointer alone.
    std::vector<uint8_t> rgba(16);
    Bytes out{1, 2, 3};
    EXPECT_FALSE(Image::encodePng(0, 4, rgba.data(), out));
    // A refused call also empties the output, so a caller cannot mistake old bytes for a new file.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Image::encodePng(2, -1, rgba.data(), out));
    EXPECT_FALSE(Image::encodePng(2, 2, nullptr, out));
}

TEST(Image, SetPixels)
{
    Image image;
    image.setPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_FALSE(image.empty());
    // 2x2 needs 16 bytes and gets 3. The mismatch counts as a failure and also drops the valid 2x1
    // picture set before.
    image.setPixels(2, 2, {1, 2, 3});
    expectFailed(image);
}
