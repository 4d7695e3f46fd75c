# Compiles the probe with one target's include directories and checks the outcome: EXPECT=found
# must compile, and EXPECT=missing must fail because the compiler cannot find HEADER, not for
# any other reason.
#   cmake -DCOMPILER=... -DFLAGS=file -DPROBE=probe.cpp -DHEADER=... -DEXPECT=found|missing -P ...
foreach(var COMPILER FLAGS PROBE HEADER EXPECT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "expect_include: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${COMPILER} -std=c++20 -fPIC -fsyntax-only @${FLAGS}
                        -DRAVELON_PROBE_HEADER=<${HEADER}> ${PROBE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" header_pattern "${HEADER}")
# GCC: "fatal error: a/b.h: No such file or directory"; clang: "fatal error: 'a/b.h' file not found".
set(not_found "${header_pattern}: No such file or directory|'${header_pattern}' file not found")

if(EXPECT STREQUAL "found")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile with ${FLAGS}, but:\n${output}")
  endif()
elseif(EXPECT STREQUAL "missing")
  if(status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be out of reach with ${FLAGS}, but it compiled")
  endif()
  if(NOT output MATCHES "${not_found}")
    message(FATAL_ERROR "the probe failed with ${FLAGS}, but not for want of ${HEADER}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "expect_include: EXPECT is found or missing, not ${EXPECT}")
endif()
