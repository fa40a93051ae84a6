# What a folder's CMakeLists.txt says. A target takes every source below its folder (but for sub-folders that are
# targets themselves) and is named after the folder's path: img_engine, test_img_engine, bench_model.
#
#   kiv_library([QT] [PUBLIC libraries...] [PRIVATE libraries...])
#   kiv_tests(LABEL label [QT] [LINK libraries...])
#   kiv_benchmarks([QT] [LINK libraries...])
#   kiv_fuzzer(NAME [LINK libraries...] [OPTIONS libFuzzer options...])
#
# QT adds Qt Widgets, its precompiled header and moc; tests then run inside a QApplication.

include(GoogleTest)

# Adds the given folders, or with no arguments all sub-folders. One without a CMakeLists.txt is searched further down.
function(kiv_add_subfolders)
    set(folders ${ARGN})
    if(NOT folders)
        file(GLOB folders RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS */CMakeLists.txt)
        list(TRANSFORM folders REPLACE "/CMakeLists.txt" "")
    endif()
    foreach(folder IN LISTS folders)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        else()
            file(GLOB below RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
                ${folder}/CMakeLists.txt ${folder}/*/CMakeLists.txt)
            list(TRANSFORM below REPLACE "/CMakeLists.txt" "")
            foreach(subfolder IN LISTS below)
                add_subdirectory(${subfolder})
            endforeach()
        endif()
    endforeach()
endfunction()

function(_kiv_describe_folder name_variable sources_variable)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^(src|tests|benchmarks)/" "" name ${name})
    string(REPLACE "/" "_" name ${name})

    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp *.h)
    file(GLOB own_targets RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(list_file IN LISTS own_targets)
        cmake_path(GET list_file PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()

    set(${name_variable} ${name} PARENT_SCOPE)
    set(${sources_variable} ${sources} PARENT_SCOPE)
endfunction()

function(_kiv_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINK")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(std_headers algorithm array atomic chrono cmath functional map memory mutex optional set span string string_view
    unordered_map variant vector)
set(qt_headers QColor QFont QGraphicsObject QImage QPainter QPainterPath QPointer QString)
_kiv_precompiled_header(pch_std HEADERS ${std_headers})
_kiv_precompiled_header(pch_qt HEADERS ${std_headers} ${qt_headers} LINK Qt6::Widgets)
_kiv_precompiled_header(pch_std_test HEADERS ${std_headers} gmock/gmock.h LINK GTest::gmock)
_kiv_precompiled_header(pch_qt_test HEADERS ${std_headers} ${qt_headers} gmock/gmock.h LINK Qt6::Widgets GTest::gmock)

function(_kiv_set_up target uses_qt header_suffix)
    if(uses_qt)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
        target_precompile_headers(${target} REUSE_FROM pch_qt${header_suffix})
    else()
        target_precompile_headers(${target} REUSE_FROM pch_std${header_suffix})
    endif()
endfunction()

function(kiv_library)
    cmake_parse_arguments(PARSE_ARGV 0 arg "QT" "" "PUBLIC;PRIVATE")
    _kiv_describe_folder(name sources)
    if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/benchmarks/")
        set(name bench_${name})
    endif()
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX OPTIMIZE_DEPENDENCIES ON)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    _kiv_set_up(${name} "${arg_QT}" "")
endfunction()

function(kiv_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "QT" "LABEL" "LINK")
    _kiv_describe_folder(name sources)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PUBLIC ${arg_LINK} support $<IF:$<BOOL:${arg_QT}>,test_main_qt,test_main>)
    add_dependencies(test_${name} resources)
    _kiv_set_up(test_${name} "${arg_QT}" _test)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        TEST_PREFIX ${name}. WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES LABELS ${arg_LABEL} TIMEOUT 600)

    if(NOT TARGET tests-${arg_LABEL})
        add_custom_target(tests-${arg_LABEL})
    endif()
    add_dependencies(tests-${arg_LABEL} test_${name})
endfunction()

add_custom_target(benchmarks)

function(kiv_benchmarks)
    cmake_parse_arguments(PARSE_ARGV 0 arg "QT" "" "LINK")
    _kiv_describe_folder(name sources)
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PUBLIC ${arg_LINK} bench_support)
    add_dependencies(bench_${name} resources)
    _kiv_set_up(bench_${name} "${arg_QT}" "")
    add_dependencies(benchmarks bench_${name})
endfunction()

add_custom_target(fuzzers)

# A libFuzzer harness, made only by the fuzz build: the folder's sources but its tests, as bin/NAME, fed by the folder
# seeds/. A test of label `fuzz` runs it over its seeds and then fuzzes it (cmake/fuzz.sh).
function(kiv_fuzzer name)
    if(NOT KIV_FUZZ)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;OPTIONS")
    _kiv_describe_folder(folder sources)
    list(FILTER sources EXCLUDE REGEX "Test\\.cpp$")
    add_executable(fuzz_${name} ${sources})
    set_target_properties(fuzz_${name} PROPERTIES OUTPUT_NAME ${name})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(fuzz_${name} PRIVATE ${arg_LINK} $<TARGET_OBJECTS:sanitizer_options>)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_${name} resources sanitizer_options)
    _kiv_set_up(fuzz_${name} "" "")
    add_dependencies(fuzzers fuzz_${name})

    add_test(NAME fuzz.${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/fuzz.sh $<TARGET_FILE:fuzz_${name}>
        ${CMAKE_CURRENT_SOURCE_DIR}/seeds ${arg_OPTIONS})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        ENVIRONMENT ASAN_SYMBOLIZER_PATH=${KIV_SYMBOLIZER})
endfunction()
