# What both MinGW-w64 toolchain files share; they set CMAKE_SYSTEM_PROCESSOR and
# RAVELON_MINGW_PREFIX (the compilers' target triple) first.
# The compilers of the POSIX thread model: the win32 model's libstdc++ (GCC 12) has no
# std::mutex, which the profile functions use.
set(CMAKE_SYSTEM_NAME Windows)

find_program(CMAKE_C_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-gcc-posix ${RAVELON_MINGW_PREFIX}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-g++-posix ${RAVELON_MINGW_PREFIX}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${RAVELON_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAVELON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
