# Installing Trivok like any Linux desktop game ("cmake --install", any prefix, DESTDIR) and the
# two Debian packages made from the same rules ("cpack"): trivok, the game, and trivmaker, its
# level editor.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

# Where the project is published, and the names software centres and the packages know it by.
set(TRIVOK_HOMEPAGE_URL "https://trivok.invalid" CACHE STRING
    "Where the repository is published: the home page of the metainfo and package; screenshots are its docs/*.png")
set(TRIVOK_APPSTREAM_ID "invalid.trivok.Trivok" CACHE STRING "The reverse-domain id of the game's AppStream component")
set(TRIVOK_EDITOR_APPSTREAM_ID "invalid.trivok.Trivmaker" CACHE STRING
    "The reverse-domain id of the editor's AppStream component")
set(TRIVOK_MAINTAINER "Trivok developers <trivok@trivok.invalid>" CACHE STRING "The maintainer of the Debian packages")
set(TRIVOK_LICENSE "GPL-3.0-or-later")

set(TRIVOK_PACKAGING ${CMAKE_SOURCE_DIR}/cmake/package)
set(TRIVOK_INSTALL_WORK ${CMAKE_BINARY_DIR}/installed)

# The changelog of both packages, from NEWS.md; its newest release is this version's.
trivok_changelog(${CMAKE_SOURCE_DIR}/NEWS.md trivok ${PROJECT_VERSION} "${TRIVOK_MAINTAINER}"
                 ${CMAKE_BINARY_DIR}/package/changelog TRIVOK_RELEASE_DATE)
configure_file(${TRIVOK_PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/package/copyright @ONLY)

# Manual pages and the changelog are installed compressed, as the manual reader and packages
# expect; "gzip -n" leaves out the file's name and time, so that the same text makes the same bytes.
find_program(TRIVOK_GZIP gzip REQUIRED)
function(trivok_gzip file)
  execute_process(COMMAND ${TRIVOK_GZIP} -9nc INPUT_FILE ${file} OUTPUT_FILE ${file}.gz.new COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE ${file}.gz.new ${file}.gz ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.gz.new)
endfunction()
trivok_gzip(${CMAKE_BINARY_DIR}/package/changelog)

# The installed game finds its songs relative to its own folder, so a prefix moved as a whole keeps
# working. The songs go to share/games/trivok whatever the prefix: a folder no player keeps his own
# files in, even where the prefix is ~/.local and the player's are in ~/.local/share/trivok. The
# programs go to bin/ or games/ of the prefix (InstallTime.cmake): both lie beside share/.
set(TRIVOK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/trivok)
file(RELATIVE_PATH TRIVOK_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${TRIVOK_DATA_DIR}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/shared/Folders.cpp TARGET_DIRECTORY trivok_shared APPEND PROPERTY COMPILE_DEFINITIONS
             TRIVOK_DATA_FROM_BIN="${TRIVOK_DATA_FROM_BIN}")

set(TRIVOK_ICON_SIZES 16 32 48 64 128 256)
set(TRIVOK_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(TRIVOK_MAN6_DIR ${CMAKE_INSTALL_MANDIR}/man6)

# Each program is a component of its own, the package of its name: the program, its menu entry,
# icons, manual, metainfo, and the licence and changelog in its documentation folder. The editor's
# only when it is built.
set(TRIVOK_PROGRAMS trivok)
if(TARGET trivmaker)
  list(APPEND TRIVOK_PROGRAMS trivmaker)
endif()
find_program(TRIVOK_STRIP NAMES ${CMAKE_STRIP} strip)
foreach(program ${TRIVOK_PROGRAMS})
  install(CODE "include(\"${CMAKE_SOURCE_DIR}/cmake/InstallTime.cmake\")
    trivok_install_program(${program} \"$<TARGET_FILE:${program}>\" \"${CMAKE_SOURCE_DIR}/data/desktop/${program}.desktop\"
                           \"${TRIVOK_STRIP}\" \"${TRIVOK_INSTALL_WORK}\")" COMPONENT ${program})
  foreach(size ${TRIVOK_ICON_SIZES})
    install(FILES data/icons/${program}-${size}.png DESTINATION ${TRIVOK_ICON_DIR}/${size}x${size}/apps
            RENAME ${program}.png COMPONENT ${program})
  endforeach()
  install(FILES data/icons/${program}.svg DESTINATION ${TRIVOK_ICON_DIR}/scalable/apps COMPONENT ${program})
  configure_file(docs/man/${program}.6.in ${CMAKE_BINARY_DIR}/man/${program}.6 @ONLY)
  trivok_gzip(${CMAKE_BINARY_DIR}/man/${program}.6)
  install(FILES ${CMAKE_BINARY_DIR}/man/${program}.6.gz DESTINATION ${TRIVOK_MAN6_DIR} COMPONENT ${program})
  install(FILES ${CMAKE_BINARY_DIR}/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${program} COMPONENT ${program})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/desktop/trivok.desktop data/desktop/trivmaker.desktop)

# The songs: the only files the game reads at run time; everything else is inside the programs.
install(FILES ${SONGS} DESTINATION ${TRIVOK_DATA_DIR} COMPONENT trivok)

# What software centres show: the game, and the editor as an application of its own.
foreach(metainfo trivok:${TRIVOK_APPSTREAM_ID} trivmaker:${TRIVOK_EDITOR_APPSTREAM_ID})
  string(REPLACE ":" ";" metainfo ${metainfo})
  list(GET metainfo 0 program)
  list(GET metainfo 1 id)
  if(NOT program IN_LIST TRIVOK_PROGRAMS)
    continue()
  endif()
  configure_file(data/desktop/${program}.metainfo.xml.in ${CMAKE_BINARY_DIR}/metainfo/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/metainfo/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT ${program})
endforeach()
if(TARGET trivmaker)
  install(FILES data/desktop/trivok.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT trivmaker)
endif()

# The documentation, as it reads in the repository, without its pictures (2.7 MB that no reader
# of the installed copy needs).
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT trivok)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT trivok FILES_MATCHING PATTERN "*.md"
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

# An install into a prefix keeps the list of what it wrote in installed/, under a name of its own
# for each place (DESTDIR and prefix), so that another install does not overwrite it;
# uninstall.sh PREFIX removes what it lists. Written by the last install rule (the end of the
# top-level CMakeLists.txt), when every file is installed.
set(TRIVOK_MANIFEST_WRITE "include(\"${CMAKE_SOURCE_DIR}/cmake/InstallTime.cmake\")
  trivok_write_manifest(\"${TRIVOK_INSTALL_WORK}\")")
configure_file(cmake/uninstall.sh ${CMAKE_BINARY_DIR}/uninstall.sh COPYONLY)

# ---- The Debian packages: "cpack" in a build folder makes trivok_VERSION_ARCH.deb and
# trivmaker_VERSION_ARCH.deb. The libraries the programs link are found by dpkg-shlibdeps; what
# they load or start at run time is named here: the soundfont of the songs, the dialog that
# chooses another folder and the font of every text.
set(CPACK_PACKAGE_NAME trivok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trivok")
set(CPACK_PACKAGE_CONTACT "${TRIVOK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${TRIVOK_PROGRAMS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE trivok)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRIVOK_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TRIVOK_PACKAGE_NAME trivok)
set(CPACK_DEBIAN_TRIVOK_PACKAGE_DEPENDS "timgm6mb-soundfont, fonts-liberation")
# The saved games are chosen in the game's own list; zenity only opens another folder.
set(CPACK_DEBIAN_TRIVOK_PACKAGE_RECOMMENDS "zenity")
set(CPACK_DEBIAN_TRIVOK_DESCRIPTION
    "jump-and-run game with 36 one-screen levels for one or two players
Trivok is a single-screen jump-and-run game for one or two players sharing
one keyboard. Each of its 36 levels is one screen of grass, earth, trees and
platforms, with hearts to collect, gems, spikes and six kinds of robot
enemies. It has its own menu, a highscore table, saved games, MIDI music and
sound effects, and all its texts in German and English.
.
Its level editor is in the package trivmaker.")
set(CPACK_DEBIAN_TRIVMAKER_PACKAGE_NAME trivmaker)
# The editor checks maps and plays them with the game's program. Recommended: the German texts of
# Qt's own file dialogs, and its window on Wayland desktops without going through X.
set(CPACK_DEBIAN_TRIVMAKER_PACKAGE_DEPENDS "trivok (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TRIVMAKER_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_TRIVMAKER_DESCRIPTION
    "level editor for the jump-and-run game Trivok
Trivmaker makes the maps the game Trivok plays: place tiles, trees, hearts
and enemies on a grid, check whether every heart can be reached, play the
map in the game and save it for the User Map menu of the game.")
include(CPack)
