# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB: a Debian package of what `cmake --install` installs. Build it from a build without
# the sanitizers (a Release build with -DBUILD_TESTING=OFF is enough).
set(VANTOR_PACKAGE_MAINTAINER "CD-Vantor developers <cd-vantor@users.noreply.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME cd-vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One paragraph, its lines kept under 80 characters as Debian's Description field wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "CD-Vantor plays audio compact discs and CUE sheet disc images with one button"
    "per track, the time of the track and of the tracks still to come, and a rainbow"
    "colour bar to jump inside the track. A play order programmed for a disc is"
    "remembered and played again the next time that disc is in the drive. Its"
    "companion, Spanfill, works out which songs fill a cassette side or a recordable"
    "disc.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTOR_HOMEPAGE}")
set(CPACK_PACKAGE_CONTACT "${VANTOR_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, with their versions, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Native windows on Wayland; Spanfill's list opens in the desktop's viewer through xdg-open; the
# form's font where "MS Sans Serif" is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, fonts-liberation2")

include(CPack)
