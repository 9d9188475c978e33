# Cross-compiles kelvo for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The program is linked statically, so kelvo.exe imports only Windows' own DLLs; its tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wide-character Windows API throughout, and Windows 10 and later (per-monitor DPI awareness) for every
# target; no libstdc++, libgcc or winpthread DLL beside the program.
add_compile_definitions(UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the test programs through Wine.
find_program(KELVO_WINE NAMES wine)
if(KELVO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVO_WINE})
endif()
