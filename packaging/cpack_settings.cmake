# Read by cpack when it makes the package, after the settings CMake wrote.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_PELMOMEN_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  else()
    message(WARNING "No git history in ${CPACK_PELMOMEN_SOURCE_DIR}: the package's files carry the time of packing (set SOURCE_DATE_EPOCH)")
  endif()
endif()
