# Builds a database file from SQL scripts with the sqlite3 program, in script mode:
#   cmake -DSQLITE3=<sqlite3> -DOUTPUT=<file.db> -DSCRIPTS=<a.sql;b.sql> -P build_database.cmake
# The file is built under a temporary name and renamed, so an interrupted build leaves no half
# database behind.
foreach(var SQLITE3 OUTPUT SCRIPTS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "build_database.cmake: ${var} is not set")
    endif()
endforeach()

set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")

foreach(script IN LISTS SCRIPTS)
    execute_process(
        COMMAND "${SQLITE3}" -bail "${partial}"
        INPUT_FILE "${script}"
        RESULT_VARIABLE result
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
        file(REMOVE "${partial}")
        message(FATAL_ERROR "${script}: sqlite3 failed (${result}): ${errors}")
    endif()
endforeach()

file(RENAME "${partial}" "${OUTPUT}")
