# Runs a scenario script that must fail: `${RUNNER} scenario ${SCRIPT}` has to exit with a
# non-zero status (a crash does not count) and print the text the script's first line gives
# after "# expect: ".
if(NOT RUNNER OR NOT SCRIPT)
  message(FATAL_ERROR "usage: cmake -DRUNNER=<hearthday> -DSCRIPT=<file.scenario> -P expect_failure.cmake")
endif()

file(STRINGS "${SCRIPT}" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^# expect: (.+)$")
  message(FATAL_ERROR "${SCRIPT}: the first line must be '# expect: <text the failure prints>'")
endif()
set(wanted "${CMAKE_MATCH_1}")

execute_process(COMMAND "${RUNNER}" scenario "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(printed "${output}${errors}")
if(NOT status MATCHES "^[0-9]+$")
  message(FATAL_ERROR "${SCRIPT}: the runner did not exit normally (${status}):\n${printed}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: passed, but it should fail with \"${wanted}\":\n${printed}")
endif()
string(FIND "${printed}" "${wanted}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SCRIPT}: failed without printing \"${wanted}\"; it printed:\n${printed}")
endif()
