# Helpers that give every target of the project the same defaults.

function(qh_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(QH_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# qh_library(<folder-name> SOURCES ... [PUBLIC ...] [PRIVATE ...])
# Makes the static library quelo_<name> with the alias Quelo::<name>; src/ is its include root.
# A folder of headers only (no SOURCES) becomes an interface library that passes PUBLIC on.
function(qh_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(NOT ARG_SOURCES)
        if(ARG_PRIVATE)
            message(FATAL_ERROR "qh_library(${name}): headers alone have no PRIVATE links")
        endif()
        add_library(quelo_${name} INTERFACE)
        add_library(Quelo::${name} ALIAS quelo_${name})
        target_include_directories(quelo_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src" "${QH_GENERATED_DIR}")
        target_link_libraries(quelo_${name} INTERFACE ${ARG_PUBLIC})
        return()
    endif()
    add_library(quelo_${name} STATIC ${ARG_SOURCES})
    add_library(Quelo::${name} ALIAS quelo_${name})
    target_include_directories(quelo_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${QH_GENERATED_DIR}")
    target_link_libraries(quelo_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    qh_defaults(quelo_${name})
endfunction()

# qh_test(<name> SOURCES ... DEPS ... [LABELS ...])
# One GoogleTest executable; every TEST in it becomes a CTest test.
function(qh_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Quelo::testsupport GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    qh_defaults(${name})
    # One variable only: this CMake's test discovery cannot pass a list of them. Test data is
    # found through tests/support/TestPaths.h.
    set(props ENVIRONMENT "QH_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
    if(ARG_LABELS)
        list(APPEND props LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        PROPERTIES ${props})
    # The whole program in one process as well: what a case leaves behind must not change the
    # cases after it. The game's process-wide state goes through its reset list
    # (engine/reset/ResetList.h) between cases.
    add_test(NAME ${name}.AllCasesInOneProcess COMMAND ${name})
    set(labels one-process ${ARG_LABELS})
    set_tests_properties(${name}.AllCasesInOneProcess PROPERTIES
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        ENVIRONMENT "QH_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
        LABELS "${labels}")
endfunction()
