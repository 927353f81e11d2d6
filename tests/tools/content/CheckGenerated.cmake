# Regenerates the generated tables into a scratch folder and fails when they differ from the
# committed ones: the plan in the generator and the shipped data must not drift apart.
#   cmake -DGENERATOR=... -DANIMATIONS_GENERATOR=... -DTOWER_GENERATOR=... -DASSETS=...
#         -DSCRATCH=... -P CheckGenerated.cmake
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
execute_process(COMMAND "${TOWER_GENERATOR}" "${ASSETS}/Rooms.json" "${SCRATCH}/tower"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the tower generator failed with ${status}")
endif()
file(GLOB_RECURSE tower_files RELATIVE "${SCRATCH}/tower" "${SCRATCH}/tower/*.json")
list(LENGTH tower_files tower_count)
if(tower_count LESS 30)
    message(FATAL_ERROR "the tower generator wrote only ${tower_count} files")
endif()
foreach(file IN LISTS tower_files)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SCRATCH}/tower/${file}" "${ASSETS}/../../${file}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${file} differs from the tower generator's output; run "
                            "quelo-generate-tower resources/Config/Assets/Rooms.json resources")
    endif()
endforeach()
foreach(table Rooms Diseases Medicines Upgrades Levels)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SCRATCH}/${table}.json" "${ASSETS}/${table}.json"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${table}.json differs from the generator's output; "
                            "run quelo-generate-content resources/Config/Assets")
    endif()
endforeach()
