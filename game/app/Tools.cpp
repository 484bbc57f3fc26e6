/*
 * Stateless helpers for touch points, rectangles, angles, chance, text splitting and integer
 * arrays in files. The random helpers share the C generator's global sequence, so their results
 * depend on its seed and on other draws made before. Text for display goes through two steps:
 * utf8_to_charset cuts it into characters, and breakLongMsg joins those into lines.
 */
#include "game/app/Tools.h"

#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kRandRange = 2147483648.0; // 2^31, above the C generator's largest value

// One value of the C generator is drawn and dropped before the one that counts.
int drawBelow(int n)
{
    std::rand();
    // The quotient stays below 1, so for a positive n the result runs from 0 to n - 1: a draw of
    // 2^30 with n = 10 gives 5.
    return int(std::trunc(double(std::rand()) / kRandRange * n));
}

void writeInt32(int32_t value, FILE* file)
{
    const uint32_t v = uint32_t(value);
    // Lowest byte first, written byte by byte, so the file does not depend on the machine's byte
    // order; readInt32 reassembles it the same way.
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(bytes, 1, 4, file);
}

bool readInt32(FILE* file, int32_t& value)
{
    uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) return false;
    value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                    uint32_t(bytes[3]) << 24);
    return true;
}

template <typename T>
std::vector<T> readArray(FILE* file)
{
    std::vector<T> values;
    int32_t count = 0;
    if (!file || !readInt32(file, count)) return values;
    // The count comes from the file: nothing is reserved for it up front.
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        // A file that ends early yields the values read so far, and a negative count yields none.
        if (!readInt32(file, value)) break;
        values.push_back(T(value));
    }
    return values;
}

} // namespace

void Tools::convertTouchToLB(engine::Vec2& point)
{
    auto* director = engine::Director::getInstance();
    if (engine::View* view = director->getView()) {
        point = view->screenToDesign(point);
        return;
    }
    point.y = director->getWinSize().height - point.y;
}

void Tools::translate2MapCoordinate(int16_t* rect, int dx, int dy)
{
    if (!rect) return;
    rect[0] = int16_t(rect[0] + dx);
    rect[1] = int16_t(rect[1] + dy);
    rect[2] = int16_t(rect[2] + dx);
    rect[3] = int16_t(rect[3] + dy);
}

bool Tools::isPointInRect(int x, int y, int x1, int y1, int x2, int y2)
{
    // All four edges belong to the rectangle.
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool Tools::isPointInRect_XYXY(int x, int y, const int16_t* rect)
{
    return rect && isPointInRect(x, y, rect[0], rect[1], rect[2], rect[3]);
}

bool Tools::isPointInRect_XYWH(int x, int y, const int16_t* rect)
{
    // The far edge counts too: x = 5 with width 10 accepts 5 to 15.
    return rect && isPointInRect(x, y, rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]);
}

bool Tools::isRectIntersect(const int16_t* a, const int16_t* b)
{
    if (!a || !b) return false;
    // Disjoint when one ends before the other begins on either axis; rectangles that merely share
    // an edge intersect.
    return !(a[2] < b[0] || b[2] < a[0] || a[3] < b[1] || b[3] < a[1]);
}

bool Tools::isPointInSector(int angle, int cx, int cy, int spread, int radius, int px, int py)
{
    const int dx = px - cx, dy = py - cy;
    if (getDistance(dx, dy) > radius) return false;
    // The difference is taken the short way round the circle: directions 10 and 350 differ by 340,
    // which becomes 20. The spread is the full opening, so a spread of 40 just admits that point.
    int difference = std::abs(arcTan(dx, dy) - angle) % 360;
    if (difference > 180) difference = 360 - difference;
    return difference * 2 <= spread;
}

int Tools::getDistance(int dx, int dy) { return int(std::sqrt(double(dx) * dx + double(dy) * dy)); }

int Tools::arcTan(int dx, int dy)
{
    // The minus sign makes angles grow anticlockwise where y points down: (0, -10) gives 90. A
    // negative result is then moved up by a full turn.
    int degrees = int(std::atan2(-double(dy), double(dx)) * 180.0 / 3.14);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Zero returns without a draw, leaving the generator's sequence where it was.
int Tools::getRandomInt(int n) { return n == 0 ? 0 : drawBelow(n); }

bool Tools::isHappened(int p) { return isHappened(p, 100); }

bool Tools::isHappened(int p, int n)
{
    // The certain cases are settled without using up random values.
    if (p <= 0) return false;
    if (p >= n) return true;
    return p >= drawBelow(n);
}

int Tools::lenCos(int length, int degrees)
{
    // The length is truncated without its sign, which is then put back by quadrant: 100 at 135
    // degrees gives 70, then -70. The test expects degrees from 0 to 360, as does the one in
    // lenSin.
    int part = int(std::fabs(length * std::cos(degrees * M_PI / 180.0)));
    return degrees > 90 && degrees < 270 ? -part : part;
}

int Tools::lenSin(int length, int degrees)
{
    int part = int(std::fabs(length * std::sin(degrees * M_PI / 180.0)));
    return degrees > 180 ? -part : part;
}

float Tools::getRad(engine::Vec2 from, engine::Vec2 to)
{
    const engine::Vec2 d = to - from;
    const float length = d.length();
    // Two equal points have no direction; returning 0 avoids dividing by zero.
    if (length == 0) return 0;
    // Rounding can push the quotient slightly past 1, where acos gives no number. acos covers just
    // 0 to pi, so the sign comes from whether the target has the smaller y. getXY accepts the
    // resulting angle.
    const float radians = std::acos(std::clamp(d.x / length, -1.0f, 1.0f));
    return to.y < from.y ? -radians : radians;
}

engine::Vec2 Tools::getXY(engine::Vec2 point, float length, float radians)
{
    return {point.x + length * std::cos(radians), point.y + length * std::sin(radians)};
}

int Tools::utf8_to_charset(const std::string& text, std::vector<std::string>& out)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = uint8_t(text[i]);
        // The first byte tells how many bytes the character takes. A stray continuation byte, 0x80
        // to 0xBF, counts as a character of its own, so the loop still moves on.
        size_t length = lead < 0xC0   ? 1
                        : lead < 0xE0 ? 2
                        : lead < 0xF0 ? 3
                        : lead < 0xF8 ? 4
                        : lead < 0xFC ? 5
                                      : 6;
        // A character cut off by the end of the text keeps the bytes that are left.
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return count;
}

int Tools::breakLongMsg(const std::vector<std::string>& chars, int charWidth, int lineWidth,
                        std::vector<std::string>& lines)
{
    const int perLine = charWidth == 0 ? 0 : lineWidth / charWidth;
    // At least one character goes on each line, even when the width is zero or too narrow, or the
    // loop would never advance. A line of 100 with characters of 24 holds 4.
    const size_t step = perLine > 0 ? size_t(perLine) : 1;
    for (size_t i = 0; i < chars.size(); i += step) {
        std::string line;
        for (size_t k = i; k < chars.size() && k < i + step; ++k) line += chars[k];
        lines.push_back(std::move(line));
    }
    // Lines are appended, so the result includes those already in the vector; utf8_to_charset
    // counts just what it adds.
    return int(lines.size());
}

namespace {
// The count written is the count of values that follow, so a missing array or
// a negative count can never leave a file that reads back wrong.
template <typename T>
void saveArray(const T* values, int count, FILE* file)
{
    if (!file) return;
    if (!values || count < 0) count = 0;
    writeInt32(count, file);
    for (int i = 0; i < count; ++i) writeInt32(values[i], file);
}
} // namespace

void Tools::saveArrayInt1(const int32_t* values, int count, FILE* file) { saveArray(values, count, file); }

// Shorts are widened to four bytes each, so both array types share one file layout;
// readArrayShort1 narrows them again.
void Tools::saveArrayShort1(const int16_t* values, int count, FILE* file) { saveArray(values, count, file); }

std::vector<int32_t> Tools::readArrayInt1(FILE* file) { return readArray<int32_t>(file); }

std::vector<int16_t> Tools::readArrayShort1(FILE* file) { return readArray<int16_t>(file); }
