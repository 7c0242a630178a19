# What `cmake --install` puts where. On POSIX systems the usual tree: the program in bin/, the
# manual page, the README and the example help under share/. On Windows the program sits in the
# host's folder, so the README and the example go beside it.
include(GNUInstallDirs)

if(WIN32)
  set(doc_dir .)
  install(TARGETS leafwright RUNTIME DESTINATION .)
else()
  set(doc_dir ${CMAKE_INSTALL_DOCDIR})
  install(TARGETS leafwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The changelog and copyright notice that every Debian package carries.
  set(changelog ${LEAFWRIGHT_DOC_BUILD_DIR}/changelog)
  configure_file(packaging/changelog.in ${changelog} @ONLY)
  add_custom_command(OUTPUT ${changelog}.gz COMMAND ${LEAFWRIGHT_GZIP} -9nkf ${changelog}
                     DEPENDS ${changelog} VERBATIM)
  add_custom_target(changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${changelog}.gz packaging/copyright DESTINATION ${doc_dir})
endif()

install(FILES README.md DESTINATION ${doc_dir})
install(FILES docs/splash.png DESTINATION ${doc_dir}/docs)
install(DIRECTORY examples DESTINATION ${doc_dir})
