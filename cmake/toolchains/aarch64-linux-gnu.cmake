# SPDX-License-Identifier: GPL-3.0-or-later
# Ormelage for 64-bit ARM, with Debian's cross compiler. The Qt-free core is linked
# statically, so that qemu-aarch64-static runs it without an ARM system beside it; the whole
# program links Debian's arm64 Qt (multiarch: dpkg --add-architecture arm64, then
# qt6-base-dev:arm64 and libsodium-dev:arm64), with this machine's Qt tools (moc).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
if(ORMELAGE_CORE_ONLY)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
else()
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config)
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu/cmake /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
