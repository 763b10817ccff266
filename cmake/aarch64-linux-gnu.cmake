# SPDX-License-Identifier: MIT
# Cross-building for arm64 with Debian's cross compiler against a sysroot of
# Debian's arm64 packages (scripts/ci-arm64.sh makes one); Qt's build tools
# (moc, uic, rcc) are the host's, and arm64 programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CYLINDERWIRKUNG_SYSROOT "" CACHE PATH "The arm64 sysroot")
# Test compilations see only their own cache: hand the sysroot on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CYLINDERWIRKUNG_SYSROOT)
if(NOT IS_DIRECTORY "${CYLINDERWIRKUNG_SYSROOT}")
    message(FATAL_ERROR "CYLINDERWIRKUNG_SYSROOT must name the arm64 sysroot")
endif()
set(CMAKE_SYSROOT "${CYLINDERWIRKUNG_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${CYLINDERWIRKUNG_SYSROOT}")
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
