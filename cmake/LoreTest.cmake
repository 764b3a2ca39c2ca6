# lore_add_test(<name> SOURCES <files...> LIBS <targets...> [LAUNCHER <command...>])
#
# Builds one Qt Test executable and registers it with CTest. Every test runs
# with the offscreen platform plugin, so widget tests need no display. Test
# programs live in tests/bin of the build tree, apart from the program and its
# data, so they keep settings as an installed program does, in the user's
# configuration folder: XDG_CONFIG_HOME (and XDG_DATA_HOME, where recovery
# copies go) point into the build tree, so no test touches the settings or
# data of the user who runs it. A LAUNCHER command runs the
# test program as its last argument (to start a service around it).
function(lore_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LAUNCHER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
    set(environment QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config
        XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data ${LORE_SANITIZER_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment}"
        TIMEOUT 600)
endfunction()

# In the sanitizer build every test stops at the first report of either
# sanitizer, and leaks are checked at exit; only the leaks that
# tests/lsan.supp names, all inside Qt's and the system's own libraries, are
# passed over. Qt is built without frame pointers, so allocation stacks are
# unwound the slow, complete way: a suppression must see the Qt function
# that made the allocation, and a report must show the caller in our code.
if(WAVELORE_SANITIZE)
    set(LORE_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
else()
    set(LORE_SANITIZER_ENVIRONMENT "")
endif()
