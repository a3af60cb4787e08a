# Small helpers shared by every folder's CMakeLists.

# Precompiled headers. A clean build spends most of its time reading the same Qt and GoogleTest
# headers again for every file; each kind of target reads them once into a precompiled header
# and reuses it. A precompiled header can only be reused by targets compiled with the same flags,
# so there is one owner per kind: libraries (position-independent code) and test programs
# (position-independent executables), each in a QtCore and a QtWidgets variant. Every file still
# includes what it uses: `-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON` builds without them.
set(VELMIRO_PCH_STD
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
    <vector>)
set(VELMIRO_PCH_QT_CORE
    ${VELMIRO_PCH_STD}
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap>
    <QObject> <QString> <QStringList>)
set(VELMIRO_PCH_QT_WIDGETS
    ${VELMIRO_PCH_QT_CORE}
    <QApplication> <QComboBox> <QFont> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent>
    <QPainter> <QPushButton> <QScrollBar> <QTimer> <QWidget>)
# GoogleMock is not used by any test; its headers would double the tests' precompiled header.
set(VELMIRO_PCH_GTEST <gtest/gtest.h>)
# The Qt library each variant needs.
set(VELMIRO_PCH_QT_CORE_LIB Qt6::Core)
set(VELMIRO_PCH_QT_WIDGETS_LIB Qt6::Widgets)

set(velmiro_pch_source "${CMAKE_BINARY_DIR}/velmiro_pch/pch_owner.cpp")
if(NOT EXISTS "${velmiro_pch_source}")
    file(WRITE "${velmiro_pch_source}" "// Compiles nothing: its target only owns a precompiled header.\n")
endif()

# velmiro_pch_owner(<name> LIBRARY|PROGRAM HEADERS <headers...> LIBS <targets...>)
function(velmiro_pch_owner name kind)
    cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
    if(kind STREQUAL "LIBRARY")
        add_library(${name} STATIC EXCLUDE_FROM_ALL "${velmiro_pch_source}")
    else()
        add_executable(${name} EXCLUDE_FROM_ALL "${velmiro_pch_source}")
    endif()
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

foreach(kind QT_CORE QT_WIDGETS)
    string(TOLOWER "${kind}" lower)
    velmiro_pch_owner(velmiro_pch_${lower} LIBRARY
        HEADERS ${VELMIRO_PCH_${kind}} LIBS ${VELMIRO_PCH_${kind}_LIB})
endforeach()

# velmiro_reuse_pch(<target> <owner prefix> QT_CORE|QT_WIDGETS)
# The file that compiles the target's moc output is left out of it: for nearly every target that
# file is empty, and loading a precompiled header of some 200 MB costs several seconds of CPU,
# more than parsing what the few non-empty ones include.
function(velmiro_reuse_pch target owner kind)
    string(TOLOWER "${kind}" lower)
    target_precompile_headers(${target} REUSE_FROM ${owner}_${lower})
    target_link_libraries(${target} PRIVATE ${VELMIRO_PCH_${kind}_LIB})
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# velmiro_use_pch(<library> QT_CORE|QT_WIDGETS): the library reuses the libraries' header.
function(velmiro_use_pch target kind)
    velmiro_reuse_pch(${target} velmiro_pch ${kind})
endfunction()

# The network module and the download program beside the test and benchmark programs of this
# folder, where the program finds them beside itself (links, made now, to what the build makes
# later).
macro(velmiro_network_module_beside)
    file(CREATE_LINK "${CMAKE_BINARY_DIR}/src/libvelmiro_online.so" "${CMAKE_CURRENT_BINARY_DIR}/libvelmiro_online.so"
         SYMBOLIC)
    file(CREATE_LINK "${CMAKE_BINARY_DIR}/src/velmiro-fetch" "${CMAKE_CURRENT_BINARY_DIR}/velmiro-fetch" SYMBOLIC)
endmacro()

# velmiro_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT s])
# One test program per test folder links every test file of that folder. CTest lists each test
# case on its own as <program>.<Suite>.<Case>, so one case runs alone with `ctest -R <Case>` or
# `<program> --gtest_filter=<Suite>.<Case>`. Every case runs on Qt's offscreen platform, in UTC
# and the C.UTF-8 locale; GUI programs get the QtWidgets precompiled header, the others QtCore's.
function(velmiro_add_test name)
    cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELMIRO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        VELMIRO_FACTORY_DIR="${VELMIRO_FACTORY_DIR}")
    target_compile_options(${name} PRIVATE ${VELMIRO_TEST_OPTIMISATION})
    velmiro_network_module_beside()
    if(T_GUI)
        velmiro_reuse_pch(${name} velmiro_test_pch QT_WIDGETS)
    else()
        velmiro_reuse_pch(${name} velmiro_test_pch QT_CORE)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # The cases are listed when CTest starts; their properties are set by a second script that
    # CTest reads after the list (a list-valued property does not survive being handed through
    # gtest_discover_tests).
    gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        TEST_LIST ${name}_TESTS
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120)
    set(properties "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${properties}"
        "if(${name}_TESTS)\n"
        "    set_tests_properties(\${${name}_TESTS} PROPERTIES TIMEOUT ${T_TIMEOUT}\n"
        "        ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()

# Test programs are compiled without optimisation and, in the optimised builds, without debug
# information: their time goes into generating the code of thousands of assertions, not into
# running it; a failed assertion names its own file and line; and the code under test comes
# from the libraries, which keep the build type's optimisation and line tables. The Debug build
# keeps full debug information for stepping through a test.
set(VELMIRO_TEST_OPTIMISATION $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-g0>)

# The test programs' precompiled-header owners, made once the test libraries are found.
macro(velmiro_test_pch_owners)
    include(GoogleTest)
    foreach(kind QT_CORE QT_WIDGETS)
        string(TOLOWER "${kind}" lower)
        velmiro_pch_owner(velmiro_test_pch_${lower} PROGRAM
            HEADERS ${VELMIRO_PCH_${kind}} ${VELMIRO_PCH_GTEST}
            LIBS ${VELMIRO_PCH_${kind}_LIB} GTest::gtest GTest::gtest_main)
        target_compile_definitions(velmiro_test_pch_${lower} PRIVATE
            VELMIRO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
            VELMIRO_FACTORY_DIR="${VELMIRO_FACTORY_DIR}")
        target_compile_options(velmiro_test_pch_${lower} PRIVATE ${VELMIRO_TEST_OPTIMISATION})
    endforeach()
endmacro()

# velmiro_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(velmiro_add_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    velmiro_network_module_beside()
endfunction()

# velmiro_moc_where_needed(<directory>): every target under the directory whose sources (and the
# headers beside them, which are what AUTOMOC reads) declare no Q_OBJECT, Q_GADGET or Q_NAMESPACE
# builds without moc. AUTOMOC otherwise runs moc over the target and compiles an empty file for
# it, some seconds of every test program's and core library's build for nothing.
function(velmiro_moc_where_needed directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(automoc ${target} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(needed FALSE)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                set(needed TRUE)  # decided at build time: leave moc on
                break()
            endif()
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            get_filename_component(stem "${path}" NAME_WLE)
            get_filename_component(folder "${path}" DIRECTORY)
            foreach(file IN ITEMS "${path}" "${folder}/${stem}.h")
                if(EXISTS "${file}")
                    file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
                    if(hits)
                        set(needed TRUE)
                        break()
                    endif()
                endif()
            endforeach()
            if(needed)
                break()
            endif()
        endforeach()
        if(NOT needed)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        velmiro_moc_where_needed("${subdirectory}")
    endforeach()
endfunction()
