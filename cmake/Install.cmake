# Installation and the Debian package.
#
#   cmake --install build --prefix PREFIX   installs the programs, the desktop
#                                           entry, the icon, the metainfo, the
#                                           manual page and the documentation
#   cd build && cpack -G DEB                builds varnel_VERSION_ARCH.deb
#
# `varnel` starts `varnel-gui` from its own folder, so both go to bin/.

include(GNUInstallDirs)
# The window looks for its README here, beside bin/.
set(VARNEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/varnel)

set(VARNEL_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

if(TARGET varnel)
  install(TARGETS varnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(TARGET varnel-gui)
  install(TARGETS varnel-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${VARNEL_DATA_DIR}/varnel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${VARNEL_DATA_DIR}/org.brasko.Varnel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${VARNEL_DATA_DIR}/icons/varnel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${VARNEL_DATA_DIR}/icons/varnel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME varnel.png)
  endforeach()
endif()

# The manual page, compressed as Debian keeps them.
find_program(VARNEL_GZIP gzip)
if(VARNEL_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/varnel.1.gz
                     COMMAND ${VARNEL_GZIP} -9 -n -c ${VARNEL_DATA_DIR}/varnel.1 > ${PROJECT_BINARY_DIR}/varnel.1.gz
                     DEPENDS ${VARNEL_DATA_DIR}/varnel.1
                     COMMENT "Compressing the manual page")
  add_custom_target(varnel_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/varnel.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/varnel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${VARNEL_DATA_DIR}/varnel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${VARNEL_DATA_DIR}/copyright DESTINATION ${VARNEL_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION ${VARNEL_DOC_DIR}/samples
        FILES_MATCHING PATTERN "*.jpg" PATTERN "*.tif" PATTERN "*.md")

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Brasko)
set(VARNEL_MAINTAINER "Brasko <varnel@brasko.example>" CACHE STRING
    "The Debian package's maintainer: a name and an address")
set(CPACK_PACKAGE_CONTACT ${VARNEL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VARNEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "camera-file metadata viewer")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Varnel shows everything a camera file says about itself: the Exif directories, the GPS position, the maker "
    "notes of many camera makers, Photoshop and IPTC records, and the metadata of camera raw files, QuickTime and "
    "AVI movies, JPEG 2000 and DICOM images, in one list with Japanese item names. The command line exports the "
    "list as text or CSV.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs are linked with (Qt 6, libjpeg-turbo, libtiff,
# libheif) come from dpkg-shlibdeps; libcurl is loaded when the first URL is
# fetched and libexpat, zlib and brotli when a file first needs them, the
# window reads WebP pictures through Qt's image plugins, and the Japanese
# texts need a font that has them; Qt's own texts (the file dialogs) are
# Japanese with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4, libexpat1, zlib1g, libbrotli1, qt6-image-formats-plugins, fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic | fonts-takao-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, desktop-file-utils, shared-mime-info, hicolor-icon-theme, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
