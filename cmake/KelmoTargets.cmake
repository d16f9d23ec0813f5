# Helpers that give every folder the same shape: one library per folder, named after the folder
# (platform/rw -> platform_rw, forms/model -> forms_model), and one test program per library from
# the folder's tests/*.cpp, registered with CTest under the library's name as label.
#
# The layering is checked by the build. A library's headers are reached only through its own include
# tree, <build>/include/<target>/<folder>/*.h (links to the folder's headers), which it exports; so a
# source sees the headers of its own folder and of the libraries it links, and an #include of any
# other folder's header does not compile. The folders of KELMO_QT_FOLDERS (the root CMakeLists.txt)
# are the only ones that may use Qt; the others may not link them, and KELMO_QT_FREE builds the others
# alone, without looking for Qt at all.

add_library(kelmo_options INTERFACE)
target_compile_options(kelmo_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                               -Wold-style-cast -Wcast-align -Woverloaded-virtual)
# Qt's lower-case macros (signals, slots, emit, foreach) are off, so that no name of ours or of a
# library can collide with them; the code writes Q_SIGNALS, Q_SLOTS and Q_EMIT.
target_compile_definitions(kelmo_options INTERFACE QT_NO_KEYWORDS)
if(KELMO_WERROR)
    target_compile_options(kelmo_options INTERFACE -Werror)
endif()
if(KELMO_SANITIZE)
    target_compile_options(kelmo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(kelmo_options INTERFACE -fsanitize=address,undefined)
endif()

# kelmo_folder_target(<name> <folder>): the target name and the folder, relative to the root, of the
# folder being read.
function(kelmo_folder_target out_name out_folder)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name "${rel}")
    set(${out_name} ${name} PARENT_SCOPE)
    set(${out_folder} ${rel} PARENT_SCOPE)
endfunction()

# kelmo_header_tree(<out> <tree> <source folder> <include folder>): links every header of the source
# folder into <build>/include/<tree>/<include folder>/ and returns <build>/include/<tree> in <out>.
# Made anew at every configure, so a removed header disappears; headers are found by a glob that the
# build checks, so a new header joins by itself.
function(kelmo_header_tree out tree source include)
    set(root ${PROJECT_BINARY_DIR}/include/${tree})
    file(REMOVE_RECURSE ${root})
    kelmo_link_headers(${root}/${include} ${source})
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# kelmo_link_headers(<include folder> <source folder>): links every header of the source folder into
# the include folder.
function(kelmo_link_headers include source)
    file(MAKE_DIRECTORY ${include})
    file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h)
    foreach(header IN LISTS headers)
        get_filename_component(file ${header} NAME)
        file(CREATE_LINK ${header} ${include}/${file} SYMBOLIC)
    endforeach()
endfunction()

# Whether the folder being read is one of the Qt folders.
function(kelmo_is_qt_folder out folder)
    if(folder IN_LIST KELMO_QT_FOLDERS)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# A library outside the Qt folders may link neither Qt nor a library of a Qt folder.
function(kelmo_check_qt_free name)
    set(qt_targets)
    foreach(folder IN LISTS KELMO_QT_FOLDERS)
        string(REPLACE "/" "_" target "${folder}")
        list(APPEND qt_targets ${target})
    endforeach()
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^Qt[0-9]*::" OR dep IN_LIST qt_targets)
            message(FATAL_ERROR "${name} is not in KELMO_QT_FOLDERS and may not link ${dep}")
        endif()
    endforeach()
endfunction()

# kelmo_add_library([SUBFOLDERS folder...] [DEPS target...] [PRIVATE_DEPS target...])
# Builds every *.cpp of the folder (not its tests) into one static library, or makes a header-only
# library when the folder has no sources. Its headers are included with the folder's path:
# #include "platform/rw/RWCString.h". SUBFOLDERS are folders below this one whose sources and
# headers belong to the same library, for duties that call each other both ways; their headers are
# included with the subfolder's path: #include "framework/main/TQMain.h". DEPS are linked publicly
# (their headers are part of this library's), PRIVATE_DEPS only into the library itself. A Qt
# folder's library runs moc and rcc and makes every conversion between QString and 8-bit text
# explicit.
function(kelmo_add_library)
    cmake_parse_arguments(ARG "" "" "SUBFOLDERS;DEPS;PRIVATE_DEPS" ${ARGN})
    kelmo_folder_target(name folder)
    kelmo_is_qt_folder(qt ${folder})
    if(NOT qt)
        kelmo_check_qt_free(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    endif()
    kelmo_header_tree(include ${name} ${CMAKE_CURRENT_SOURCE_DIR} ${folder})
    set(source_folders ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(sub IN LISTS ARG_SUBFOLDERS)
        kelmo_link_headers(${include}/${folder}/${sub} ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
        list(APPEND source_folders ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
    endforeach()
    list(TRANSFORM source_folders APPEND /*.cpp OUTPUT_VARIABLE source_globs)
    list(TRANSFORM source_folders APPEND /*.qrc OUTPUT_VARIABLE resource_globs)
    file(GLOB sources CONFIGURE_DEPENDS ${source_globs})
    if(sources)
        add_library(${name} STATIC ${sources})
        set_property(GLOBAL APPEND PROPERTY KELMO_LIBRARIES ${name})
        target_include_directories(${name} PUBLIC ${include})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kelmo_options ${ARG_PRIVATE_DEPS})
    else()
        if(ARG_PRIVATE_DEPS)
            message(FATAL_ERROR "${name} has no sources to link PRIVATE_DEPS into")
        endif()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${include})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    if(qt)
        if(sources)
            file(GLOB resources CONFIGURE_DEPENDS ${resource_globs})
            target_sources(${name} PRIVATE ${resources})
            set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
            target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII)
        else()
            # A header-only Qt library passes the rule on to the code that includes its headers.
            target_compile_definitions(${name} INTERFACE QT_NO_CAST_FROM_ASCII)
        endif()
    endif()
    set(KELMO_TARGET ${name} PARENT_SCOPE)
endfunction()

# kelmo_add_tests([SUPPORT file...] [DEPS target...] [ENVIRONMENT VAR=value...])
# One GoogleTest program from tests/*.cpp linking the folder's library and the shared test fixtures
# (platform/testing). The headers of tests/ are included as "<folder>/tests/X.h" through the target
# <name>_test_support, which another folder's tests may list in DEPS to share them. SUPPORT names
# the files of tests/ that hold the sources of such shared fixtures: they are compiled once, into
# <name>_test_support as a static library, which this folder's test program links like any other.
# A Qt folder's tests link Qt Test and run moc, and their main() makes an offscreen QApplication
# first (platform/testing/qt).
function(kelmo_add_tests)
    cmake_parse_arguments(ARG "" "" "SUPPORT;DEPS;ENVIRONMENT" ${ARGN})
    kelmo_folder_target(name folder)
    kelmo_is_qt_folder(qt ${folder})
    if(NOT qt)
        kelmo_check_qt_free(${name}_tests ${ARG_DEPS})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    kelmo_header_tree(include ${name}_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests ${folder}/tests)
    if(ARG_SUPPORT)
        list(TRANSFORM ARG_SUPPORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/ OUTPUT_VARIABLE support_sources)
        foreach(source IN LISTS support_sources)
            if(NOT source IN_LIST sources)
                message(FATAL_ERROR "${name}_tests: the support source ${source} is not in tests/")
            endif()
        endforeach()
        list(REMOVE_ITEM sources ${support_sources})
        add_library(${name}_test_support STATIC ${support_sources})
        target_include_directories(${name}_test_support PUBLIC ${include})
        target_link_libraries(${name}_test_support PUBLIC ${name} platform_testing GTest::gtest
                                                   PRIVATE kelmo_options)
        if(qt)
            target_link_libraries(${name}_test_support PUBLIC Qt6::Test)
            set_target_properties(${name}_test_support PROPERTIES AUTOMOC ON)
        endif()
    else()
        add_library(${name}_test_support INTERFACE)
        target_include_directories(${name}_test_support INTERFACE ${include})
        target_link_libraries(${name}_test_support INTERFACE ${name} platform_testing)
    endif()

    if(qt)
        set(test_main platform_testing_qt)
    else()
        set(test_main GTest::gtest_main)
    endif()
    add_executable(${name}_tests ${sources})
    # The test programs' own code is most of the build's work and runs once: it is compiled without
    # optimisation and with line tables only (enough for a debugger's and a sanitizer's file and
    # line), while the libraries it tests keep the optimisation and debug information of the build
    # type.
    target_compile_options(${name}_tests PRIVATE -O0 -g1)
    target_link_libraries(${name}_tests PRIVATE ${name}_test_support ${ARG_DEPS} kelmo_options GTest::gtest
                                                GTest::gmock ${test_main})
    target_compile_definitions(${name}_tests PRIVATE
                               KELMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    if(qt)
        target_link_libraries(${name}_tests PRIVATE Qt6::Test)
        set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
    endif()
    list(LENGTH ARG_ENVIRONMENT count)
    if(count GREATER 1)
        # gtest_discover_tests splits a list-valued property into separate properties.
        message(FATAL_ERROR "${name}_tests: one ENVIRONMENT variable at most; pass the others as compile definitions")
    endif()
    gtest_discover_tests(${name}_tests
                         DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS ${name} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
