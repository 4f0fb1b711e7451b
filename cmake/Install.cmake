# Installing Trivok like any Linux desktop game ("cmake --install", any prefix, DESTDIR) and the
# Debian package made from the same rules ("cpack -G DEB").
include(GNUInstallDirs)

# Where the project is published, and the names software centres and the package know it by.
set(TRIVOK_HOMEPAGE_URL "https://trivok.invalid" CACHE STRING
    "Where the repository is published: the home page of the metainfo and package; screenshots are its docs/*.png")
set(TRIVOK_APPSTREAM_ID "invalid.trivok.Trivok" CACHE STRING "The reverse-domain id of the AppStream component")
set(TRIVOK_LICENSE "LicenseRef-proprietary" CACHE STRING "The SPDX license expression of the project")
set(TRIVOK_MAINTAINER "Trivok developers <trivok@trivok.invalid>" CACHE STRING "The maintainer of the Debian package")
set(TRIVOK_RELEASE_DATE "2026-12-16")

# An installed game finds its songs relative to its own executable, so a prefix moved as a whole
# keeps working.
file(RELATIVE_PATH TRIVOK_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/trivok")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/shared/Folders.cpp TARGET_DIRECTORY trivok_shared APPEND PROPERTY COMPILE_DEFINITIONS
             TRIVOK_DATA_FROM_BIN="${TRIVOK_DATA_FROM_BIN}")

set(TRIVOK_ICON_SIZES 16 32 48 64 128 256)
set(TRIVOK_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(TRIVOK_MAN6_DIR ${CMAKE_INSTALL_MANDIR}/man6)

# The programs, their icons, menu entries and manuals. The editor's only when it is built.
set(TRIVOK_PROGRAMS trivok)
if(TARGET trivmaker)
  list(APPEND TRIVOK_PROGRAMS trivmaker)
endif()
foreach(program ${TRIVOK_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES data/desktop/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size ${TRIVOK_ICON_SIZES})
    install(FILES data/icons/${program}-${size}.png DESTINATION ${TRIVOK_ICON_DIR}/${size}x${size}/apps
            RENAME ${program}.png)
  endforeach()
  install(FILES data/icons/${program}.svg DESTINATION ${TRIVOK_ICON_DIR}/scalable/apps)
  configure_file(docs/man/${program}.6.in ${CMAKE_BINARY_DIR}/man/${program}.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${program}.6 DESTINATION ${TRIVOK_MAN6_DIR})
endforeach()
if(TARGET trivmaker)
  install(FILES data/desktop/trivok.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()

# The songs: the only files the game reads at run time; everything else is inside the programs.
install(FILES ${SONGS} DESTINATION ${CMAKE_INSTALL_DATADIR}/trivok)

# What software centres show: one component, launched as the game or as its editor.
file(READ data/desktop/trivok.metainfo.xml.in TRIVOK_METAINFO)
if(NOT TARGET trivmaker)
  string(REPLACE "  <launchable type=\"desktop-id\">trivmaker.desktop</launchable>\n" "" TRIVOK_METAINFO
                 "${TRIVOK_METAINFO}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/metainfo/${TRIVOK_APPSTREAM_ID}.metainfo.xml CONTENT "${TRIVOK_METAINFO}"
     @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/desktop/trivok.metainfo.xml.in)
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${TRIVOK_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The documentation, as it reads in the repository.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.md" PATTERN "*.png"
        PATTERN "man" EXCLUDE)

# An install straight into a prefix (not into DESTDIR or a package, whose caches the system
# rebuilds) updates the caches of the desktop, so that maps show as Trivok maps at once.
set(TRIVOK_CACHE_UPDATE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(share "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    find_program(update_icons gtk-update-icon-cache)
    if(update_mime AND EXISTS "${share}/mime/packages/trivok.xml")
      execute_process(COMMAND "${update_mime}" "${share}/mime")
    endif()
    if(update_desktop)
      execute_process(COMMAND "${update_desktop}" -q "${share}/applications")
    endif()
    if(update_icons AND EXISTS "${share}/icons/hicolor/index.theme")
      execute_process(COMMAND "${update_icons}" -q -t "${share}/icons/hicolor")
    endif()
  endif()
]])
string(CONFIGURE "${TRIVOK_CACHE_UPDATE}" TRIVOK_CACHE_UPDATE @ONLY)
install(CODE "${TRIVOK_CACHE_UPDATE}")

# ---- The Debian package: "cpack -G DEB" in a build folder makes trivok_VERSION_ARCH.deb. The
# libraries the programs link are found by dpkg-shlibdeps; what they load or start at run time
# is named here: the soundfont of the songs, the dialogs of saved games and the font of every
# text.
set(CPACK_PACKAGE_NAME trivok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trivok")
set(CPACK_PACKAGE_CONTACT "${TRIVOK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jump-and-run game with 36 one-screen levels, and its level editor")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Trivok is a single-screen jump-and-run game for one or two players sharing one keyboard.
Each of its 36 levels is one screen of grass, earth, trees and platforms, with hearts to
collect, gems, spikes and six kinds of robot enemies. It has its own menu, a highscore table,
saved games, MIDI music and sound effects, and all its texts in German and English.
.
Its level editor, trivmaker, makes the maps the game plays.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRIVOK_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, zenity, fonts-liberation")
if(TARGET trivmaker)
  # The German texts of Qt's own file dialogs in the editor, and its window on Wayland desktops
  # without going through X.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
endif()
include(CPack)
