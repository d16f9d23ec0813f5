# Helpers that give every folder the same shape: one library per folder, named after the folder
# (platform/rw -> platform_rw, forms/model -> forms_model), and one test program per library from
# the folder's tests/*.cpp, registered with CTest under the library's name as label.

add_library(kelmo_options INTERFACE)
target_compile_options(kelmo_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                               -Wold-style-cast -Wcast-align -Woverloaded-virtual)
if(KELMO_WERROR)
    target_compile_options(kelmo_options INTERFACE -Werror)
endif()
if(KELMO_SANITIZE)
    target_compile_options(kelmo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(kelmo_options INTERFACE -fsanitize=address,undefined)
endif()

function(kelmo_folder_target out)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name "${rel}")
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# kelmo_add_library([QT] [DEPS target...] [PRIVATE_DEPS target...])
# Builds every *.cpp of the folder (not its tests) into one static library. Headers are included
# from the project root: #include "platform/rw/RWCString.h". QT marks a window-layer library: it
# runs moc, makes every conversion from 8-bit text to QString explicit, and is left out of the
# build when KELMO_QT is off (the caller then stops at `if(NOT KELMO_TARGET)`).
function(kelmo_add_library)
    cmake_parse_arguments(ARG "QT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    kelmo_folder_target(name)
    if(ARG_QT AND NOT KELMO_QT)
        set(KELMO_TARGET "" PARENT_SCOPE)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kelmo_options ${ARG_PRIVATE_DEPS})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    endif()
    set(KELMO_TARGET ${name} PARENT_SCOPE)
endfunction()

# kelmo_add_tests([QT] [DEPS target...] [ENVIRONMENT VAR=value...])
# One GoogleTest program from tests/*.cpp linking the folder's library and the shared test fixtures
# (platform/testing). QT tests get a main that makes an offscreen QApplication first.
function(kelmo_add_tests)
    cmake_parse_arguments(ARG "QT" "" "DEPS;ENVIRONMENT" ${ARGN})
    kelmo_folder_target(name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources OR NOT TARGET ${name})
        return()
    endif()
    add_executable(${name}_tests ${sources})
    if(ARG_QT)
        set(test_main platform_testing_qt)
        set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
        list(APPEND ARG_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    else()
        set(test_main GTest::gtest_main)
    endif()
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} kelmo_options platform_testing GTest::gtest
                                                GTest::gmock ${test_main})
    target_compile_definitions(${name}_tests PRIVATE
                               KELMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${name}_tests
                         DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS ${name} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
