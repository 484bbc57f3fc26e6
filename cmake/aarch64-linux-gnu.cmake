# Cross-builds for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu. The libraries the
# engine links (libspng, libcurl, GoogleTest, cpp-httplib) are Debian's arm64 packages installed
# side by side with the amd64 ones (multiarch: `scripts/setup.sh --arm64`), so they live in
# /usr/lib/aarch64-linux-gnu; headers that are the same on every architecture stay in /usr/include.
# Programs run under qemu's user-mode emulator; binfmt is not relied on, so CTest and
# gtest_discover_tests call the emulator explicitly.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The dynamic loader comes from the cross toolchain's C library (-L); its libc must come from
# there too. Once Debian's libc6:arm64 is installed (the arm64 -dev packages pull it in), the
# loader's cache points at that newer libc in /lib/aarch64-linux-gnu, and a loader and libc of
# two releases hang on the first thread a program starts. LD_LIBRARY_PATH keeps the pair whole.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64-static;-L;/usr/aarch64-linux-gnu;-E;LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)

# Libraries and packages only for the target; programs (openssl, javac) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must see the arm64 .pc files only, never the amd64 ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
