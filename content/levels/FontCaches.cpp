/*
 * Frees cairo's cached fonts first, then shuts down fontconfig beneath them.
 */
#include "content/levels/FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace content::levels {

void releaseFontCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace content::levels
