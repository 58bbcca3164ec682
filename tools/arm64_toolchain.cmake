# Cross-building for arm64 on Debian (tools/arm64.sh): the cross compilers of
# crossbuild-essential-arm64, the arm64 libraries of Debian's multiarch
# folders, and qemu-user to run what the build and the tests start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# No -L: the loader must be the one of the same glibc as the libc.so.6 the
# programs load (libc6:arm64 in /lib/aarch64-linux-gnu). Pointing qemu at
# /usr/aarch64-linux-gnu takes the cross package's loader, an older build
# of glibc whose private loader data is laid out differently, and every
# pthread_create then loops for ever over a stack list that isn't one.
find_program(BOURSELO_QEMU qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BOURSELO_QEMU})

# The arm64 .pc files only, never the build machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# Libraries and headers for the target; programs (cmake's own tools, the
# shell) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
