# Writes a CTest file with one test a test function, as the test program
# lists its own functions:
#   cmake -DPROGRAM=path -DNAME=tst_x -DOUTPUT=file [-DLABEL=l] [-DOFFSCREEN=ON]
#         [-DSKIP_RETURN_CODE=n] -P list_test_functions.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                        ${PROGRAM} -functions
  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions did not list its test functions: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" functions "${listed}")
if(NOT functions)
  message(FATAL_ERROR "${PROGRAM} -functions listed none")
endif()
set(properties "TIMEOUT 120")
if(LABEL)
  string(APPEND properties " LABELS ${LABEL}")
endif()
if(OFFSCREEN)
  string(APPEND properties " ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8\"")
endif()
if(SKIP_RETURN_CODE)
  string(APPEND properties " SKIP_RETURN_CODE ${SKIP_RETURN_CODE}")
endif()
set(tests "")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" test_function "${function}")
  string(APPEND tests
    "add_test(${NAME}_${test_function} \"${PROGRAM}\" ${test_function})\n"
    "set_tests_properties(${NAME}_${test_function} PROPERTIES ${properties})\n")
endforeach()
file(WRITE "${OUTPUT}" "${tests}")
