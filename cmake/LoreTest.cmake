# lore_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Builds one Qt Test executable and registers it with CTest. Every test runs
# with the offscreen platform plugin, so widget tests need no display. Test
# programs live in tests/bin of the build tree, apart from the program and its
# data, so they keep settings as an installed program does, in the user's
# configuration folder: XDG_CONFIG_HOME points into the build tree, so no test
# touches the settings of the user who runs it.
function(lore_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config"
        TIMEOUT 600)
endfunction()
