/* Preloaded into the host by a test: stands in for a GL driver whose thread
   is stuck, so that the context's teardown never returns. */
#include <unistd.h>

void SDL_GL_DeleteContext(void* context)
{
    (void)context;
    for (;;) pause();
}
