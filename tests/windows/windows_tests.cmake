# The test programs of the Windows build, cross-built and run under Wine by tests/windows/run.sh.
# The platform tests of the shared rules and recorded answers run here too, against the system's
# own services. GoogleTest is built from its sources with the cross toolchain.
set(LEAFWRIGHT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${LEAFWRIGHT_GTEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*_test.cpp)
add_executable(windows_tests ${windows_test_sources}
               ${CMAKE_CURRENT_SOURCE_DIR}/platform/command_line_split_test.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/platform/compare_test.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/platform/key_names_test.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/platform/output_record_test.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/support/json.cpp)
target_include_directories(windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(windows_tests PRIVATE leafwright_platform leafwright_text gtest gtest_main)
target_compile_definitions(windows_tests PRIVATE LEAFWRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Stand-ins for the outside world of the end-to-end run: help windows, the viewer, the user who
# closes the error box.
add_executable(window_tool ${CMAKE_CURRENT_SOURCE_DIR}/windows/window_tool.cpp)
target_link_libraries(window_tool PRIVATE user32)
