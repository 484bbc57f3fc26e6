/*
 * Reports a visible skip with install instructions where no JDK was found.
 */
#include <gtest/gtest.h>

TEST(JavaVm, NeedsAJdk)
{
    GTEST_SKIP() << "No JDK was found when this was configured; install openjdk-17-jdk-headless "
                    "(scripts/setup.sh does) and configure again to run the JNI bridge against a Java VM.";
}
