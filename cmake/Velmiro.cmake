# Small helpers shared by every folder's CMakeLists.

# velmiro_add_subdirs(<dir>...): add the folders that exist, so a subsystem can land
# before its neighbours without touching this file again.
function(velmiro_add_subdirs)
    foreach(d ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt")
            add_subdirectory(${d})
        endif()
    endforeach()
endfunction()

# velmiro_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT s])
# One test executable is one CTest entry; GUI tests run on Qt's offscreen platform.
# Several people work in one tree at once; VELMIRO_SKIP_UNFINISHED lets a local build go on when
# a neighbour's test source is not written yet. CI never sets it.
option(VELMIRO_SKIP_UNFINISHED "Skip tests whose sources are missing (local builds only)" OFF)

function(velmiro_add_test name)
    cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(VELMIRO_SKIP_UNFINISHED)
        foreach(src ${T_SOURCES})
            if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
                message(WARNING "${name}: ${src} missing, test skipped")
                return()
            endif()
        endforeach()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELMIRO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        VELMIRO_FACTORY_DIR="${VELMIRO_FACTORY_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(env "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# velmiro_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(velmiro_add_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
endfunction()
