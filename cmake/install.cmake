# Where `cmake --install` puts the game, and the Debian package CPack builds from it:
#   bin/crumbfold, bin/crumbfold-sim
#   share/crumbfold/        levels, configuration, atlases, sounds, fonts, the shipped database
#   share/applications/     the menu entry;  share/icons/hicolor/   the icon;  share/metainfo/
# The programs find share/crumbfold beside their own folder, never the build or source tree.
include(GNUInstallDirs)

set(CRUMBFOLD_APP_ID org.crumbfold.Crumbfold)
set(CRUMBFOLD_HOMEPAGE "https://crumbfold.org" CACHE STRING
    "Home page of the game; the package's screenshots are expected under <home page>/screenshots")
set(crumbfold_share ${CMAKE_INSTALL_DATADIR}/crumbfold)

foreach(program crumbfold crumbfold-sim)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/levels ${CMAKE_SOURCE_DIR}/assets/config
                  ${CMAKE_SOURCE_DIR}/assets/catalogue
        DESTINATION ${crumbfold_share})
foreach(built atlas sounds fonts db)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/${built} DESTINATION ${crumbfold_share})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshots/game_screen_mid_level.png
              ${CMAKE_SOURCE_DIR}/docs/screenshots/win_popup.png
        DESTINATION ${crumbfold_share}/screenshots)

# Menu entry, icon and AppStream metainfo.
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${CRUMBFOLD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${CRUMBFOLD_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${CRUMBFOLD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CRUMBFOLD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/crumbfold.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${CRUMBFOLD_APP_ID}.svg)
set(icon_pngs "")
foreach(size 48 64 128 256 512)
    set(png ${CMAKE_BINARY_DIR}/packaging/icon_${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${packaging}/crumbfold.svg -o ${png}
        DEPENDS ${packaging}/crumbfold.svg
        COMMENT "Rasterising the ${size} px application icon" VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CRUMBFOLD_APP_ID}.png)
endforeach()
add_custom_target(crumbfold_icons ALL DEPENDS ${icon_pngs})

# The Debian package: scripts/package.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crumbfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Crumbfold developers")
set(CPACK_PACKAGE_CONTACT "The Crumbfold developers <games@crumbfold.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link puzzle game with a village of cake shops")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag across neighbouring sweets of one colour to clear them; long chains leave boosters.\n200 levels, powerups, and a village of cake shops built with the stars earned.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CRUMBFOLD_HOMEPAGE})
# The libraries the programs link, read off the binaries by dpkg-shlibdeps, and the two they load
# on first use (the network and the sound mixer), which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_STRIP_FILES ON)
include(CPack)
