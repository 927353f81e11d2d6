# Regenerates the sounds into a scratch folder and fails when any differs from the committed
# one, or when a committed sound has no recipe any more.
#   cmake -DGENERATOR=... -DSOUNDS=... -DSCRATCH=... -P CheckSounds.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the sound generator failed with ${status}")
endif()
file(GLOB_RECURSE made RELATIVE "${SCRATCH}" "${SCRATCH}/*.wav")
file(GLOB_RECURSE shipped RELATIVE "${SOUNDS}" "${SOUNDS}/*")
list(SORT made)
list(SORT shipped)
if(NOT made STREQUAL shipped)
    message(FATAL_ERROR "resources/Sounds does not hold exactly the generated sounds; "
                        "run quelo-generate-sounds resources/Sounds")
endif()
foreach(sound IN LISTS made)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SCRATCH}/${sound}" "${SOUNDS}/${sound}"
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${sound} differs from the generator's output; "
                            "run quelo-generate-sounds resources/Sounds")
    endif()
endforeach()
