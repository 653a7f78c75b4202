# cmake --install puts the game, its archive, a desktop entry and the icon in the usual places.
include(GNUInstallDirs)
if(TARGET verda-game)
  install(TARGETS verda-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/assets.zip DESTINATION ${CMAKE_INSTALL_DATADIR}/verda)
