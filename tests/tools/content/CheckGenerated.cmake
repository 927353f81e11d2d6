# Regenerates the generated tables into a scratch folder and fails when they differ from the
# committed ones: the plan in the generator and the shipped data must not drift apart.
#   cmake -DGENERATOR=... -DASSETS=... -DSCRATCH=... -P CheckGenerated.cmake
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed with ${status}")
endif()
execute_process(COMMAND "${ANIMATIONS_GENERATOR}" "${ASSETS}/Rooms.json" "${SCRATCH}/Animations.json"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the walking-path generator failed with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                        "${SCRATCH}/Animations.json" "${ASSETS}/../Animations.json"
                RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "Animations.json differs from the generator's output; run "
                        "quelo-generate-animations resources/Config/Assets/Rooms.json "
                        "resources/Config/Animations.json")
endif()
foreach(table Rooms Diseases Medicines Upgrades Levels)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SCRATCH}/${table}.json" "${ASSETS}/${table}.json"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${table}.json differs from the generator's output; "
                            "run quelo-generate-content resources/Config/Assets")
    endif()
endforeach()
