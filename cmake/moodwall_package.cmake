# The Debian package, built by scripts/package into build/moodwall_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moodwall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose a picture board from photographs and captions")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Moodwall composes a moodwall: a picture board of a fixed size in pixels on\n"
    "which you place photographs and one-line captions. Each photograph fades\n"
    "softly into whatever lies beneath it through a radial, vertical or\n"
    "horizontal mask; captions use Moodwall's own bitmap fonts. The finished\n"
    "board is exported as one flat PNG, JPEG, Targa or BMP picture, also from\n"
    "the command line with moodwall-export.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Moodwall developers <moodwall@invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The file type, the menu entry and the icon reach the desktop through these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
# gzip keeps packing fast; the fonts hardly shrink under xz anyway.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
