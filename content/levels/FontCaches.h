#pragma once
// Cairo keeps the fonts it opened (through fontconfig) until the program ends. Programs
// call this once at their end, after the last drawing, so that leak checkers see nothing.

namespace content::levels {

void releaseFontCaches();

} // namespace content::levels
