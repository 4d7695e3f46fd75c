# Builds one probe of tests/layers and checks the outcome: EXPECT=found must compile, and
# EXPECT=missing must fail because the compiler cannot find HEADER, not for any other reason.
#   cmake -DBUILD_DIR=... -DTARGET=... -DOBJECT=... -DHEADER=... -DEXPECT=found|missing -P ...
foreach(var BUILD_DIR TARGET OBJECT HEADER EXPECT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "expect_include: ${var} is not set")
  endif()
endforeach()

# Compiled afresh every time: a header taken away since the last run must not leave an object
# that still says it was found.
file(REMOVE ${OBJECT})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" header_pattern "${HEADER}")
# GCC: "fatal error: a/b.h: No such file or directory"; clang: "fatal error: 'a/b.h' file not found".
set(not_found "${header_pattern}: No such file or directory|'${header_pattern}' file not found")

if(EXPECT STREQUAL "found")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile in ${TARGET}, but:\n${output}")
  endif()
elseif(EXPECT STREQUAL "missing")
  if(status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be out of reach of ${TARGET}, but it compiled")
  endif()
  if(NOT output MATCHES "${not_found}")
    message(FATAL_ERROR "${TARGET} failed, but not for want of ${HEADER}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "expect_include: EXPECT is found or missing, not ${EXPECT}")
endif()
