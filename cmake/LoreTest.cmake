# lore_add_test(<name> SOURCES <files...> LIBS <targets...>)
#
# Builds one Qt Test executable and registers it with CTest. Every test runs
# with the offscreen platform plugin, so widget tests need no display. Test
# programs live in tests/bin of the build tree, apart from the program itself,
# so a test that writes settings beside its executable touches no real ones.
function(lore_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 600)
endfunction()
