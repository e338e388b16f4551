# The Debian package, made by CPack from the install rules: `cpack -G DEB` in a build folder
# writes pelworth_<version>_<arch>.deb there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelworth)
set(CPACK_PACKAGE_VENDOR "Pelworth maintainers")
set(CPACK_PACKAGE_CONTACT
    "Seed fcbb7328 maintainers <maintainers@users.noreply.c-seed-fcbb7328.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice problems for linear equations in one unknown")
# Lines of the long description stay under 80 columns, as dpkg and apt show them unwrapped.
string(STRIP [=[
Pelworth sets practice problems for linear equations in one unknown, in
eighteen levels from b*x = c to equations with fractions; every problem has a
whole-number answer. The window and the worksheets are in Japanese.

The window (pelworth) shows one problem at a time with its answer and puts
the equation on the clipboard. The worksheet maker (pelworth-sheet) writes
whole worksheets from the command line as text, JSON Lines or a printable A4
PDF, with an answer key and a seed that makes the same sheet again.
]=] CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the font is loaded by name, the SQLite driver of the
# practice records and Qt's Japanese translations at run time, none of which a linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, libqt6sql6-sqlite, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A umask of 002 would otherwise leave the package's folders writable by their group.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

include(CPack)
