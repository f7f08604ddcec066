# The Debian package that scripts/package makes with "cpack -G DEB" from a
# Release build: everything the install rules put under /usr, with the
# dependencies dpkg-shlibdeps finds in the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vorn maintainers <maintainers@users.noreply.c-seed-e2df7bdd.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's French catalogue translates the standard dialogs; it is read from the
# system's Qt translations folder, so the package depends on it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "pneumatic circuit diagrams, drawn and run step by step
Vorn is a desktop program, in French, for drawing pneumatic and
electro-pneumatic circuit diagrams and running them step by step.
The power circuit holds power supplies, directional valves (2/2 to 5/3
with push buttons, springs, detents and pilots) and single- and
double-acting cylinders; the control circuit holds push buttons, limit
switches, AND, OR and inhibit cells, memories and step sequencers.
In run mode, clicking the manual devices and the clock animates the
lines and moves the cylinders.
Circuits are saved as .vrn files; drawings export to SVG, JPEG, EMF and
BMP. The vorn-cli command checks, converts and runs circuits without a
window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_VORN_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip-notes.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
