# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), in its
# POSIX threads flavour: the C++ standard library's threads, mutexes and futures need it.
# QM_WINDOWS_PREFIX names the folder the Windows libraries were installed into
# (scripts/windows-deps prints it); packages are looked for there and in the toolchain's own
# root only, never among the build machine's Linux libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QM_MINGW x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${QM_MINGW}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QM_MINGW}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QM_MINGW}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${QM_MINGW})
if(DEFINED ENV{QM_WINDOWS_PREFIX} AND NOT QM_WINDOWS_PREFIX)
  set(QM_WINDOWS_PREFIX "$ENV{QM_WINDOWS_PREFIX}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QM_WINDOWS_PREFIX)
if(QM_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${QM_WINDOWS_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${QM_WINDOWS_PREFIX}")
  # pkg-config reads the Windows libraries' .pc files only.
  set(ENV{PKG_CONFIG_LIBDIR} "${QM_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
