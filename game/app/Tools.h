#pragma once
// General helpers: integer geometry, random draws on the C library generator,
// UTF-8 splitting and line breaking, and little-endian arrays in files.
// Rectangles of four 16-bit values are (x1, y1, x2, y2) corners unless named XYWH.
#include "engine/core/Math.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Tools {
public:
    static void convertTouchToLT(engine::Vec2& point) { (void)point; }
    // Screen (origin top-left, pixels) to world (origin bottom-left), in place.
    static void convertTouchToLB(engine::Vec2& point);
    static void translate2MapCoordinate(int16_t* rect, int dx, int dy);

    // Edges included.
    static bool isPointInRect(int x, int y, int x1, int y1, int x2, int y2);
    static bool isPointInRect_XYXY(int x, int y, const int16_t* rect);
    static bool isPointInRect_XYWH(int x, int y, const int16_t* rect);
    // False for a missing rectangle; touching counts.
    static bool isRectIntersect(const int16_t* a, const int16_t* b);
    static bool isPointInSector(int angle, int cx, int cy, int spread, int radius, int px, int py);

    static int getDistance(int dx, int dy);
    // Whole degrees 0..359, counter-clockwise from +x with y pointing down.
    static int arcTan(int dx, int dy);

    // 0..n-1 (0 for n = 0); one draw is discarded before the one used.
    static int getRandomInt(int n);
    // A chance of p percent, or of p out of n.
    static bool isHappened(int p);
    static bool isHappened(int p, int n);

    static int lenCos(int length, int degrees);
    static int lenSin(int length, int degrees);
    static float getRad(engine::Vec2 from, engine::Vec2 to);
    static engine::Vec2 getXY(engine::Vec2 point, float length, float radians);
    static int CombineShort(int high, int low) { return high * 256 + low; }

    // One string per UTF-8 character, appended to out; returns how many.
    static int utf8_to_charset(const std::string& text, std::vector<std::string>& out);
    // Joins characters into lines of lineWidth / charWidth characters (one per
    // line when that is 0), appended to lines; returns the size of lines.
    static int breakLongMsg(const std::vector<std::string>& chars, int charWidth, int lineWidth,
                            std::vector<std::string>& lines);

    // A 32-bit count, then each value as a 32-bit little-endian integer.
    static void saveArrayInt1(const int32_t* values, int count, FILE* file);
    static void saveArrayShort1(const int16_t* values, int count, FILE* file);
    // The values written above; a file that ends early gives the values it holds.
    static std::vector<int32_t> readArrayInt1(FILE* file);
    static std::vector<int16_t> readArrayShort1(FILE* file);
    static std::vector<int16_t> vecToShortArray(const std::vector<int16_t>& values) { return values; }
};
