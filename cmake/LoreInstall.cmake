# Install rules and the Debian package.
#
#   cmake --install <build> --prefix <dir>   gives a tree that runs from <dir>
#   cpack --config <build>/CPackConfig.cmake -G DEB   (run in <build>) makes the .deb
#
# The data in share/wavelore is laid out exactly as beside the executable in
# the build tree (translation/, resources/, README.md);
# LORE_DATA_FROM_BIN (set with GNUInstallDirs in the top CMakeLists.txt) is that
# folder relative to the program's.

set(LORE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/wavelore)
set(LORE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/wavelore)
set(LORE_APP_ID org.wavelore.Wavelore)
set(LORE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(LORE_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
set(WAVELORE_MAINTAINER "Wavelore maintainers <maintainers@wavelore.invalid>" CACHE STRING
    "Maintainer named in the Debian package")

install(TARGETS wavelore RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/translation/
    DESTINATION ${LORE_INSTALL_DATADIR}/translation
    FILES_MATCHING PATTERN "*.xml")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/signals/
    DESTINATION ${LORE_INSTALL_DATADIR}/resources/signals
    FILES_MATCHING PATTERN "*.lore" PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/resources/Wavelore.ico
    DESTINATION ${LORE_INSTALL_DATADIR}/resources)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${LORE_INSTALL_DATADIR})

# The desktop's view of the program: menu entry, icons, the signal file type,
# the software-centre description and the manual page.
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/wavelore-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME wavelore.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/wavelore.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${LORE_PACKAGING_DIR}/${LORE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LORE_PACKAGING_DIR}/wavelore-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME wavelore.xml)

configure_file(${LORE_PACKAGING_DIR}/${LORE_APP_ID}.metainfo.xml.in
    ${LORE_GENERATED_DIR}/${LORE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${LORE_GENERATED_DIR}/${LORE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and Debian changelog compressed as Debian wants them: best
# compression, no name or time stamp inside.
find_program(LORE_GZIP gzip)
if(NOT LORE_GZIP)
    message(FATAL_ERROR "gzip is needed to compress the manual page and the Debian changelog")
endif()
configure_file(${LORE_PACKAGING_DIR}/wavelore.1.in ${LORE_GENERATED_DIR}/wavelore.1 @ONLY)
configure_file(${LORE_PACKAGING_DIR}/changelog.in ${LORE_GENERATED_DIR}/changelog.Debian @ONLY)
add_custom_command(
    OUTPUT ${LORE_GENERATED_DIR}/wavelore.1.gz ${LORE_GENERATED_DIR}/changelog.Debian.gz
    COMMAND ${LORE_GZIP} -9nkf ${LORE_GENERATED_DIR}/wavelore.1 ${LORE_GENERATED_DIR}/changelog.Debian
    DEPENDS ${LORE_GENERATED_DIR}/wavelore.1 ${LORE_GENERATED_DIR}/changelog.Debian
    COMMENT "Compressing the manual page and the changelog"
    VERBATIM)
add_custom_target(lore_packaging_files ALL
    DEPENDS ${LORE_GENERATED_DIR}/wavelore.1.gz ${LORE_GENERATED_DIR}/changelog.Debian.gz)
install(FILES ${LORE_GENERATED_DIR}/wavelore.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${LORE_PACKAGING_DIR}/copyright ${LORE_GENERATED_DIR}/changelog.Debian.gz
    DESTINATION ${LORE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wavelore)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Wavelore")
set(CPACK_PACKAGE_CONTACT ${WAVELORE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn the discrete Fourier transform by seeing and touching it")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries' dependencies are computed; Qt 5 keeps its audio output
# plugins in a package of their own that no library needs, and without them
# the program finds no sound device. (Qt 6 ships them with its library.)
if(WAVELORE_QT_MAJOR EQUAL 5)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5multimedia5-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Wavelore is a teaching tool for the one-dimensional discrete Fourier\n"
    "transform. A student loads or draws a short sampled signal and sees at\n"
    "once how it and its spectrum relate: magnitude and phase plots whose\n"
    "points can be dragged, a three-dimensional helix of the selected\n"
    "frequency, seven frequency filters with a live preview of their gain,\n"
    "unlimited undo, and an interface in five languages.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
include(CPack)
