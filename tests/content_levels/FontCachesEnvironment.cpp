// Releases cairo's font caches after the last test, so that leak checkers see nothing.
#include "content/levels/FontCaches.h"

#include <gtest/gtest.h>

namespace {

class FontCaches : public ::testing::Environment {
public:
    void TearDown() override { content::levels::releaseFontCaches(); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new FontCaches);

} // namespace
