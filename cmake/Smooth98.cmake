# smooth98_library(NAME DIR [DEPS...])
# A static library of every .cpp directly inside DIR (relative to src/), linked
# to DEPS only: the link graph is the layering of the program.
function(smooth98_library name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    if(NOT sources)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// ${name} has no sources yet.\n")
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# smooth98_test(NAME DIR [OPENS_WINDOWS] [DEPS...])
# One GoogleTest program of every .cpp directly inside tests/DIR.
function(smooth98_test name dir)
    cmake_parse_arguments(ARG "OPENS_WINDOWS" "" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Test files compiled eight to a unit: GoogleTest's templates are then
    # instantiated and instrumented once per unit instead of once per file,
    # which halves the build. Names at file scope (anonymous namespaces and
    # using-declarations included) must therefore differ between the files of
    # one test folder.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_link_libraries(${name} PRIVATE smooth98_test_support ${ARG_UNPARSED_ARGUMENTS} GTest::gtest
                                          GTest::gmock GTest::gtest_main)
    # Under emscripten (the web build): a program for node, on the host's files.
    if(EMSCRIPTEN)
        target_link_options(${name} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                                            -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME)
    endif()
    target_compile_definitions(${name} PRIVATE
        SMOOTH98_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        SMOOTH98_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # One value per property: the discovery splits a list value into words.
    # The tests of a program that opens windows of its own (OPENS_WINDOWS)
    # read no PC98_ variable; where DISPLAY reaches a live X server they load
    # the system libraries under SDL, whose leaks LeakSanitizer is told of,
    # as the scripted sessions tell it.
    if(ARG_OPENS_WINDOWS)
        set(environment "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/e2e/system_libraries.lsan")
    else()
        set(environment PC98_DISPLAY=set:none)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT LC_ALL=C
                                    ENVIRONMENT_MODIFICATION ${environment} LABELS unit)
endfunction()
