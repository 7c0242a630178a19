# What `cmake --install` puts where. On POSIX systems the usual tree: the program in bin/, the
# manual page, the README with its pages of docs/, the example helps and the author's guide under
# share/. On Windows the program sits in the host's folder, so the README, the examples and the
# guide go beside it.
include(GNUInstallDirs)

if(WIN32)
  set(doc_dir .)
  install(TARGETS leafwright RUNTIME DESTINATION .)
  # The program carries Boost (Beast, Asio), nlohmann/json and xxHash inside it, and with them
  # their licenses, which stand in the copyright files of Debian's packages.
  find_file(LEAFWRIGHT_BOOST_LICENSE copyright PATHS /usr/share/doc/libboost1.74-dev
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  install(FILES ${LEAFWRIGHT_BOOST_LICENSE} DESTINATION . RENAME boost-LICENSE.txt)
  find_file(LEAFWRIGHT_JSON_LICENSE copyright PATHS /usr/share/doc/nlohmann-json3-dev
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  install(FILES ${LEAFWRIGHT_JSON_LICENSE} DESTINATION . RENAME nlohmann-json-LICENSE.txt)
  find_file(LEAFWRIGHT_XXHASH_LICENSE copyright PATHS /usr/share/doc/libxxhash-dev
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  install(FILES ${LEAFWRIGHT_XXHASH_LICENSE} DESTINATION . RENAME xxhash-LICENSE.txt)
  # The manual page as text with Windows line ends, for a system without man.
  find_program(LEAFWRIGHT_GROFF groff REQUIRED)
  set(manual_text ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.txt)
  add_custom_command(
    OUTPUT ${manual_text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${LEAFWRIGHT_GROFF} -DPAGE=${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1
            -DTEXT=${manual_text} -P ${PROJECT_SOURCE_DIR}/cmake/manual_text.cmake
    DEPENDS ${LEAFWRIGHT_DOC_BUILD_DIR}/leafwright.1 ${PROJECT_SOURCE_DIR}/cmake/manual_text.cmake
    COMMENT "Writing the manual as text"
    VERBATIM)
  add_custom_target(manual_text ALL DEPENDS ${manual_text})
  install(FILES ${manual_text} DESTINATION .)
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
# The reference pages that the README links to, and the pictures that they show.
file(GLOB readme_pages CONFIGURE_DEPENDS docs/*.md docs/*.png)
install(FILES ${readme_pages} DESTINATION ${doc_dir}/docs)
install(DIRECTORY examples DESTINATION ${doc_dir})

# The author's guide is installed converted, ready to read, beside its sources: the warnings link
# to its pages there. The program just built converts it; a cross build cannot run that program,
# so it names one that runs here.
set(LEAFWRIGHT_GUIDE_CONVERTER "" CACHE FILEPATH
    "A leafwright program that runs on the build machine, to convert the guide in a cross build")
if(CMAKE_CROSSCOMPILING)
  set(guide_converter ${LEAFWRIGHT_GUIDE_CONVERTER})
  set(guide_converter_target)
else()
  set(guide_converter $<TARGET_FILE:leafwright>)
  set(guide_converter_target leafwright)
endif()
if(guide_converter)
  # A copy of the parts of examples/ that the guide reads stands for the program folder.
  set(guide_folder ${PROJECT_BINARY_DIR}/guide)
  file(GLOB guide_inputs CONFIGURE_DEPENDS examples/guide/* examples/HelpImg/* examples/host/*)
  add_custom_command(
    OUTPUT ${guide_folder}/converted
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${guide_folder}/guide ${guide_folder}/HelpImg ${guide_folder}/host
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/examples/guide ${guide_folder}/guide
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/examples/HelpImg ${guide_folder}/HelpImg
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/examples/host ${guide_folder}/host
    COMMAND ${guide_converter} --headless --no-viewer --quiet --program-folder ${guide_folder}
            guide/guide.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${guide_folder}/converted
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS ${guide_inputs} ${guide_converter_target}
    COMMENT "Converting the author's guide"
    VERBATIM)
  add_custom_target(guide ALL DEPENDS ${guide_folder}/converted)
  # The converter's record of what it wrote is no part of the guide.
  install(DIRECTORY ${guide_folder}/guide/ DESTINATION ${doc_dir}/examples/guide
          PATTERN .leafwright-outputs EXCLUDE)
else()
  message(STATUS "The guide is installed unconverted: set LEAFWRIGHT_GUIDE_CONVERTER to convert it")
endif()
