# The manual page, kept as scdoc source and turned into roff at build time. It is installed
# compressed, as Debian wants manual pages; man reads it either way.
find_program(LEAFWRIGHT_SCDOC scdoc REQUIRED)
find_program(LEAFWRIGHT_GZIP gzip REQUIRED)

# The page names the installed guide's folder: on Windows that of the installer's package, where
# the documents stand beside the program.
include(GNUInstallDirs)
if(WIN32)
  set(manual_doc_dir "C:/Program Files/Leafwright")
else()
  set(manual_doc_dir ${CMAKE_INSTALL_FULL_DOCDIR})
endif()
set(LEAFWRIGHT_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
set(manual_source ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1.scd)
set(manual_page ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1)
# The page shows the help's own "@name@" markup, so configure_file, which replaces every "@name@"
# even with @ONLY, must not touch it: the two placeholders are replaced by name instead. The text
# goes through configure_file COPYONLY so that an unchanged page keeps its time stamp.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/docs/leafwright.1.scd.in)
file(READ ${PROJECT_SOURCE_DIR}/docs/leafwright.1.scd.in manual_text)
string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" manual_text "${manual_text}")
string(REPLACE "@CMAKE_INSTALL_FULL_DOCDIR@" "${manual_doc_dir}" manual_text "${manual_text}")
file(WRITE ${manual_source}.new "${manual_text}")
configure_file(${manual_source}.new ${manual_source} COPYONLY)
add_custom_command(
  OUTPUT ${manual_page} ${manual_page}.gz
  COMMAND ${CMAKE_COMMAND} -DSCDOC=${LEAFWRIGHT_SCDOC} -DSOURCE=${manual_source}
          -DPAGE=${manual_page} -P ${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake
  COMMAND ${LEAFWRIGHT_GZIP} -9nkf ${manual_page}
  DEPENDS ${manual_source} ${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual_page}.gz)
