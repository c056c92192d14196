# Installing the game: the program in bin/, its content and pictures under share/lavaclimb/ (where
# the program looks beside itself), a desktop entry and an icon; CPack makes a .deb of the same.
include(GNUInstallDirs)

install(TARGETS lavaclimb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LC_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lavaclimb/content)
# The pictures and sounds are drawn by the build (tools/assetgen); the stamp file is the build's own.
install(DIRECTORY ${LC_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lavaclimb/assets
        PATTERN ".generated" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lavaclimb.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LC_ASSETS_DIR}/Icon/lavaclimb.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# Packaging only takes what is built already: no second build inside cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lavaclimb)
set(CPACK_PACKAGE_VENDOR "Lava Climb")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics arcade game: climb away from the rising lava")
set(CPACK_PACKAGE_CONTACT "Lava Climb developers <dev@lavaclimb.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; the font is read from its path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
