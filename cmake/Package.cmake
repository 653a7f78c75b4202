# `cmake --build build --target package` makes the Debian package verda_<version>_<arch>.deb of
# the install tree (cmake/Install.cmake and the files below), installed under the build's
# prefix (/usr by default). Its dependencies are computed from the binary by dpkg-shlibdeps.
# The version is the project version, as are --version's and the metainfo's.
include(GNUInstallDirs)

# Where the game is published. Software centres fetch the screenshots from its docs/ folder,
# so a distribution's build points it at the published copy of this repository.
set(VERDA_WEB_URL "https://verda.example" CACHE STRING "The game's public web address")
set(VERDA_PACKAGE_CONTACT "Verda developers <verda@verda.example>"
    CACHE STRING "Maintainer named in the package")
# The day the project version was released; change it with the version.
set(VERDA_RELEASE_DATE 2026-12-15)
# The game's name in software centres: the web address's domain reversed, never changed once
# published.
set(VERDA_APPSTREAM_ID example.verda.Verda)

set(VERDA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# AppStream metainfo: what software centres show.
configure_file(${CMAKE_CURRENT_LIST_DIR}/verda.metainfo.xml.in
               ${VERDA_PACKAGE_DIR}/${VERDA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${VERDA_PACKAGE_DIR}/${VERDA_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, compressed as Debian keeps them (-n: the same bytes at every build).
configure_file(${CMAKE_CURRENT_LIST_DIR}/verda.6.in ${VERDA_PACKAGE_DIR}/verda.6 @ONLY)
add_custom_command(
  OUTPUT ${VERDA_PACKAGE_DIR}/man/verda.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${VERDA_PACKAGE_DIR}/verda.6 ${VERDA_PACKAGE_DIR}/man/verda.6
  COMMAND gzip -9nf ${VERDA_PACKAGE_DIR}/man/verda.6
  DEPENDS ${VERDA_PACKAGE_DIR}/verda.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(manual ALL DEPENDS ${VERDA_PACKAGE_DIR}/man/verda.6.gz)
install(FILES ${VERDA_PACKAGE_DIR}/man/verda.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The about screen opens the installed README by default: warn when the address the game is
# built with points anywhere else.
set(verda_installed_readme "file://${CMAKE_INSTALL_FULL_DOCDIR}/README.md")
if(VERDA_ABOUT_URL MATCHES "^file:" AND NOT VERDA_ABOUT_URL STREQUAL verda_installed_readme)
  message(WARNING "VERDA_ABOUT_URL is ${VERDA_ABOUT_URL}, but the README is installed as "
                  "${verda_installed_readme}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VERDA_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm real-time strategy game in space")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Your race owns trees of living light on planets: a tree grows on the wood it produces\n"
  "and spreads by growing links across space to other planets, where they plant new trees\n"
  "or feed the trees already there. Other races do the same, and planets have only so much\n"
  "room. Fifty levels, the first one a tutorial; played with the mouse or on a touch screen.")
# Installed with DESTDIR under the build's own prefix, so that the paths written while
# installing (the desktop entry's program) and the README the about screen opens are the
# package's.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VERDA_WEB_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's drivers, which its EGL (a dependency of libegl1) draws with when no other vendor's
# driver is installed, and xdg-open, through which the about screen's link opens pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
include(CPack)
