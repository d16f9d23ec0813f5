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

# kelmo_add_library([DEPS target...] [PRIVATE_DEPS target...])
# Builds every *.cpp of the folder (not its tests) into one static library. Headers are included
# from the project root: #include "platform/rw/RWCString.h".
function(kelmo_add_library)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    kelmo_folder_target(name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kelmo_options ${ARG_PRIVATE_DEPS})
    set(KELMO_TARGET ${name} PARENT_SCOPE)
endfunction()

# kelmo_add_tests([DEPS target...] [ENVIRONMENT VAR=value...])
# One GoogleTest program from tests/*.cpp linking the folder's library and the shared test fixtures
# (platform/testing).
function(kelmo_add_tests)
    cmake_parse_arguments(ARG "" "" "DEPS;ENVIRONMENT" ${ARGN})
    kelmo_folder_target(name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} kelmo_options platform_testing GTest::gtest
                                                GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
                               KELMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${name}_tests
                         DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS ${name} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
