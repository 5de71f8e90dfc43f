# "cpack -G DEB" in a build folder makes zelvik_<version>_<arch>.deb of what "cmake --install" installs.
# Its library dependencies are computed by dpkg-shlibdeps (package dpkg-dev) from the installed program.

set(ZELVIK_PACKAGE_MAINTAINER "Zelvik developers <zelvik@users.noreply.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PROJECT_NAME}")
set(CPACK_PACKAGE_CONTACT "${ZELVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "contest logger for amateur radio")
# Lines of at most 79 characters: the package's field puts a blank before each, and 80 columns is the limit.
set(CPACK_PACKAGE_DESCRIPTION
  "Zelvik logs the QSOs of an amateur-radio contest, by default the IARU HF\n"
  "contest. The operator fills in the Cabrillo header and types each contact\n"
  "into an entry form from the keyboard. Zelvik marks dupes, counts the score\n"
  "live, reads the radio's band, mode and frequency through Hamlib, keeps a\n"
  "recovery copy of the log, and writes the Cabrillo file for submission and an\n"
  "ADIF file for other logbooks. \"zelvik --score FILE.cbr\" prints the score of\n"
  "a finished log. Its texts are Polish and its files Windows-1250.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The texts reach CPackConfig.cmake as they stand here, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's own revision after the program's version (0.1.0-1). Its changelog, data/debian/changelog,
# names that version in its newest entry and is installed as /usr/share/doc/zelvik/changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVIK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, where dpkg-shlibdeps does not see them: without one no window
# opens. The country file of the score and the master call list are Debian's (hamradio-files).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, hamradio-files")
# Qt's own Polish texts (the buttons of its dialogs), the fonts the windows ask for, and the viewer that
# opens the help text.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation, xdg-utils")
# rigctld and rigctl, for a radio shared with other programs; cwdaemon, the keyer the F1-F8 messages can
# go out through.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libhamlib-utils, cwdaemon")

include(CPack)
