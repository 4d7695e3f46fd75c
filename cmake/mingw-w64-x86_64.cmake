# Cross-compiling the Windows build with MinGW-w64 (x86_64): cmake -DCMAKE_TOOLCHAIN_FILE=this.
# The compilers of the POSIX thread model: the win32 model's libstdc++ (GCC 12) has no
# std::mutex, which the profile functions use.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAVELON_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-gcc-posix ${RAVELON_MINGW_PREFIX}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-g++-posix ${RAVELON_MINGW_PREFIX}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAVELON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
