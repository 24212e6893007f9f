# What `cmake --install` puts where, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder).

# The maintainer the package and its changelog name. The package is made
# from this tree by its own developers, so it is a native package: its version
# is the program's ("3.0b", no Debian revision) and its changelog is
# changelog.gz (a revision "-1" would make it the first upload of a Debian
# package, which has a bug report to close that this package has not).
set(CPACK_PACKAGE_CONTACT "Cartshelf 64 <contact@example.org>")

install(TARGETS cartshelf64 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT CARTSHELF_GUI)
  return()
endif()
install(TARGETS cartshelf64-window RUNTIME DESTINATION ${CARTSHELF_WINDOW_PROGRAM_DIR})

if(NOT WIN32)
  set(_dist ${PROJECT_SOURCE_DIR}/dist/linux)
  set(_generated ${PROJECT_BINARY_DIR}/dist)

  install(FILES ${_dist}/cartshelf64.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_dist}/icons/cartshelf64.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  file(GLOB _icon_sizes RELATIVE ${_dist}/icons CONFIGURE_DEPENDS ${_dist}/icons/*x*)
  foreach(_size ${_icon_sizes})
    install(FILES ${_dist}/icons/${_size}/cartshelf64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}/apps)
  endforeach()

  configure_file(${_dist}/cartshelf64.metainfo.xml.in ${_generated}/org.example.cartshelf64.metainfo.xml @ONLY)
  install(FILES ${_generated}/org.example.cartshelf64.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The manual page, compressed as Debian keeps them.
  configure_file(${_dist}/cartshelf64.1.in ${_generated}/cartshelf64.1 @ONLY)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  add_custom_command(OUTPUT ${_generated}/cartshelf64.1.gz
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${_generated}/cartshelf64.1 > ${_generated}/cartshelf64.1.gz
                     DEPENDS ${_generated}/cartshelf64.1 VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${_generated}/cartshelf64.1.gz)
  install(FILES ${_generated}/cartshelf64.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The package's copyright file (Debian's machine-readable format) and its
  # changelog, compressed as Debian keeps them, where Debian looks for them.
  set(_doc ${CMAKE_INSTALL_DATADIR}/doc/cartshelf64)
  configure_file(${PROJECT_SOURCE_DIR}/dist/debian/copyright.in ${_generated}/copyright @ONLY)
  install(FILES ${_generated}/copyright DESTINATION ${_doc})
  # The entry's date is the release date of the version (RFC 5322 form), so
  # every build of it writes the same bytes.
  find_program(DATE_PROGRAM date REQUIRED)
  execute_process(COMMAND ${DATE_PROGRAM} -u -R -d "${CARTSHELF_RELEASE_DATE} 12:00"
                  OUTPUT_VARIABLE CARTSHELF_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/debian/changelog.in ${_generated}/changelog @ONLY)
  add_custom_command(OUTPUT ${_generated}/changelog.gz
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${_generated}/changelog > ${_generated}/changelog.gz
                     DEPENDS ${_generated}/changelog VERBATIM)
  add_custom_target(package_changelog ALL DEPENDS ${_generated}/changelog.gz)
  install(FILES ${_generated}/changelog.gz DESTINATION ${_doc})
endif()

set(CPACK_PACKAGE_NAME cartshelf64)
set(CPACK_PACKAGE_VERSION ${CARTSHELF_VERSION})
set(CPACK_PACKAGE_VENDOR "Cartshelf 64")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps Nintendo 64 ROM files in order and moves them with their saves")
set(CPACK_PACKAGE_DESCRIPTION [[
Cartshelf 64 keeps a collection of Nintendo 64 cartridge images (ROM files)
in order and moves them, with their save files, to and from the removable
disk of a cartridge backup device, today often a flash cart's SD card.
It lists each ROM's header data and saves, copies ROMs and saves to the disk
and back with backups of replaced saves, moves ROMs between categories and
renames a ROM with all of its side files. Every task also runs from the
command line.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool that manages files, not a game itself.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the programs link are found by dpkg-shlibdeps; Qt's platform
# plugins are loaded at run time, so nothing links them and they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# A font with Japanese glyphs for the Shift-JIS cartridge names, and the ROM
# catalogue (mupen64plus.ini) the save types and names are looked up in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, mupen64plus-data")
set(CPACK_GENERATOR DEB)
include(CPack)
