# Runs the layer check: configures the source tree into WORK_DIR only to write its link graph,
# then checks that graph and every include of src/ (check_layers.py).
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPYTHON=... -DGENERATOR=... -DCXX=... -P run_check.cmake
foreach(var SOURCE_DIR WORK_DIR PYTHON GENERATOR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run_check.cmake: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}/graph")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX}" -DQH_TESTS=OFF -DQH_BENCH=OFF -DQH_FUZZ=OFF
            "--graphviz=${WORK_DIR}/graph/links.dot"
    RESULT_VARIABLE configured
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "run_check.cmake: configuring for the link graph failed:\n${out}")
endif()
execute_process(
    COMMAND "${PYTHON}" "${SOURCE_DIR}/tools/layers/check_layers.py" "${SOURCE_DIR}/src"
            "${WORK_DIR}/graph/links.dot"
    RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
    message(FATAL_ERROR "run_check.cmake: the layer check failed")
endif()
