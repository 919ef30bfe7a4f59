# The ready-made player database, built from assets/db/ into <build>/assets/db/Crumbfold.db,
# where the game copies it from on first start.
find_program(SQLITE3_EXECUTABLE sqlite3 REQUIRED)

set(CRUMBFOLD_DB_SCRIPTS
    ${CMAKE_SOURCE_DIR}/assets/db/schema.sql
    ${CMAKE_SOURCE_DIR}/assets/db/seed.sql)
set(CRUMBFOLD_SHIPPED_DB ${CMAKE_BINARY_DIR}/assets/db/Crumbfold.db)

add_custom_command(
    OUTPUT ${CRUMBFOLD_SHIPPED_DB}
    COMMAND ${CMAKE_COMMAND} -DSQLITE3=${SQLITE3_EXECUTABLE} -DOUTPUT=${CRUMBFOLD_SHIPPED_DB}
            "-DSCRIPTS=${CRUMBFOLD_DB_SCRIPTS}" -P ${CMAKE_SOURCE_DIR}/tools/db/build_database.cmake
    DEPENDS ${CRUMBFOLD_DB_SCRIPTS} ${CMAKE_SOURCE_DIR}/tools/db/build_database.cmake
    COMMENT "Building the shipped database"
    VERBATIM)
add_custom_target(crumbfold_shipped_database ALL DEPENDS ${CRUMBFOLD_SHIPPED_DB})

foreach(program crumbfold crumbfold-sim crumbfold_tests)
    if(TARGET ${program})
        add_dependencies(${program} crumbfold_shipped_database)
    endif()
endforeach()
