# The manual page, kept as scdoc source and turned into roff at build time. It is installed
# compressed, as Debian wants manual pages; man reads it either way.
find_program(LEAFWRIGHT_SCDOC scdoc REQUIRED)
find_program(LEAFWRIGHT_GZIP gzip REQUIRED)

# The page names the installed guide's folder.
include(GNUInstallDirs)
set(LEAFWRIGHT_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
set(manual_source ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1.scd)
set(manual_page ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1)
configure_file(docs/leafwright.1.scd.in ${manual_source} @ONLY)
add_custom_command(
  OUTPUT ${manual_page} ${manual_page}.gz
  COMMAND ${CMAKE_COMMAND} -DSCDOC=${LEAFWRIGHT_SCDOC} -DSOURCE=${manual_source}
          -DPAGE=${manual_page} -P ${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake
  COMMAND ${LEAFWRIGHT_GZIP} -9nkf ${manual_page}
  DEPENDS ${manual_source} ${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual_page}.gz)
