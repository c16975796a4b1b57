# SPDX-License-Identifier: MIT
# Helpers for libraries, tests and fuzz targets.

# qz_add_library(name SOURCES ... LIBS ...): a static library with warnings on.
function(qz_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    project_set_warnings(${name})
endfunction()

# What every test of the build has: it runs between the program folder's two checks.
function(qz_test_properties name)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED program_folder)
endfunction()

# add_qtest(name SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...]): one Qt Test executable, run offscreen.
function(add_qtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_SOURCES)
        set(ARG_SOURCES ${name}.cpp)
    endif()
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support Qt6::Test)
    target_compile_definitions(${name} PRIVATE
        QZ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        QZ_PROGRAM_DIR="${QZ_PROGRAM_DIR}"
        QZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    project_set_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    qz_test_properties(${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;LC_ALL=C.UTF-8"
        LABELS "${ARG_LABELS}")
endfunction()

# add_fuzzer(name SOURCES ... LIBS ... [SECONDS s]): a libFuzzer target that ctest runs for a fixed time.
function(add_fuzzer name)
    cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SECONDS)
        set(ARG_SECONDS 20)
    endif()
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    project_set_warnings(${name})
    set(corpus "${CMAKE_BINARY_DIR}/fuzz/${name}.corpus")
    set(seeds "${PROJECT_SOURCE_DIR}/fuzz/seeds/${name}")
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            sh -c "mkdir -p '${corpus}' && exec \"$0\" -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 '${corpus}' $([ -d '${seeds}' ] && echo '${seeds}')"
            $<TARGET_FILE:${name}>)
    qz_test_properties(${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS fuzz)
endfunction()

# A test before all others takes stock of the program folder, and a test after them all fails
# when anything the tests ran wrote into it: tests keep their files in folders of their own.
# Every test takes part through qz_test_properties().
function(qz_check_program_folder_untouched)
    set(record "${CMAKE_BINARY_DIR}/tests/program-folder.before")
    set(script "${PROJECT_SOURCE_DIR}/cmake/ProgramFolderCheck.cmake")
    add_test(NAME program_folder_snapshot
        COMMAND ${CMAKE_COMMAND} -DMODE=snapshot "-DFOLDER=${QZ_PROGRAM_DIR}" "-DRECORD=${record}"
            -P "${script}")
    add_test(NAME program_folder_untouched
        COMMAND ${CMAKE_COMMAND} -DMODE=compare "-DFOLDER=${QZ_PROGRAM_DIR}" "-DRECORD=${record}"
            -P "${script}")
    set_tests_properties(program_folder_snapshot PROPERTIES FIXTURES_SETUP program_folder)
    set_tests_properties(program_folder_untouched PROPERTIES FIXTURES_CLEANUP program_folder)
endfunction()

# qz_add_bench(name SOURCES ... LIBS ... [DEFINES ...] [DEPENDS ...]): a benchmark program in
# <build>/bench (Google Benchmark); run by hand, never by ctest.
function(qz_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINES;DEPENDS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE QZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ${ARG_DEFINES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    if(ARG_DEPENDS)
        add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    project_set_warnings(${name})
endfunction()
