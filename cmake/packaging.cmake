# The packages that `cpack` makes from the install rules: a .deb on Debian, a .zip on Windows.
set(CPACK_PACKAGE_NAME leafwright)
set(CPACK_PACKAGE_VENDOR "Leafwright developers")
set(CPACK_PACKAGE_CONTACT ${LEAFWRIGHT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "builds the HTML help of Quoravel")
# Debian shows the description as it stands, so its lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Leafwright turns help sources written in a small line-oriented markup into
the HTML help of Quoravel: one HTML page per page marker, a frame navigation
pane and a topic index, with the captions and keyboard shortcuts of the
host's own commands.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION text)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window layer opens these at run time, where dpkg-shlibdeps does not see them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxft2")
endif()
include(CPack)
