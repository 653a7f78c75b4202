# cmake --install puts the game, its archive, a desktop entry and the icon in the usual places.
# Started from anywhere but a folder holding an assets.zip, the game reads the archive
# installed here (src/app/ArchiveLocation.h).
include(GNUInstallDirs)
if(TARGET verda-game)
  install(TARGETS verda-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/assets.zip DESTINATION ${CMAKE_INSTALL_DATADIR}/verda)

foreach(size 16 32 48 256)
  install(FILES ${VERDA_ICON_DIR}/verda-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME verda.png)
endforeach()

# The entry names absolute paths under the prefix given at install time (cmake --install
# --prefix may differ from the one configured), so it is written while installing.
install(CODE "
  set(VERDA_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/verda\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/verda.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/desktop/verda.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/desktop/verda.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The README is what the about screen's link opens, unless VERDA_ABOUT_URL names another page.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
