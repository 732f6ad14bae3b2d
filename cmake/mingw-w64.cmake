# Cross-compiling Kesto.exe on Linux with mingw-w64 (win32 thread model: the
# program has no threads, and this runtime gives the smaller static program).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTO_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${KESTO_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${KESTO_MINGW_TRIPLET}-windres)

# Headers and libraries come from the mingw-w64 tree only, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KESTO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
