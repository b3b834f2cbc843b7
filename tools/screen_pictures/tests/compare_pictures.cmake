# Draws the pictures into SCRATCH with TOOL and fails unless the folder COMMITTED holds the same
# files with the same bytes.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${TOOL}" "${SCRATCH}" RESULT_VARIABLE status ERROR_VARIABLE errors
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "drawing the pictures failed (${status}): ${errors}")
endif()

file(GLOB drawn RELATIVE "${SCRATCH}" "${SCRATCH}/*.svg")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.svg")
list(SORT drawn)
list(SORT committed)
set(advice "run `cmake --build <build folder> --target pictures` and commit docs/pictures")
if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "the programs draw [${drawn}] but docs/pictures holds [${committed}]; "
                        "${advice}")
endif()
foreach(name IN LISTS drawn)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}"
                            "${COMMITTED}/${name}" RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "docs/pictures/${name} is not what the program draws now; ${advice}")
    endif()
endforeach()
message(STATUS "${drawn}: as committed")
