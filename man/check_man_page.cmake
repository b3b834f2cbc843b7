# Fails unless the manual page PAGE of PROGRAM formats without a single warning, both with groff
# on its own (all warnings and the man macros' style checks on) and through man, and holds the
# sections a reader looks for.
cmake_minimum_required(VERSION 3.22)
find_program(GROFF groff REQUIRED)
find_program(MAN man REQUIRED)

execute_process(COMMAND "${GROFF}" -ww -b -z -man -rCHECKSTYLE=3 -Tutf8 "${PAGE}"
                RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff on ${PAGE} (status ${status}):\n${warnings}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 MANPAGER=cat LC_ALL=C.UTF-8
                        "${MAN}" --warnings -l "${PAGE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${PAGE} (status ${status}):\n${warnings}")
endif()

foreach(section NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS" ENVIRONMENT "WHAT THE SERIES IS NOT"
                COPYRIGHT "SEE ALSO")
    string(FIND "${page}" "\n${section}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no ${section} section")
    endif()
endforeach()
if(NOT page MATCHES "\nNAME\n +${PROGRAM} +- ")
    message(FATAL_ERROR "the NAME section of ${PAGE} does not name ${PROGRAM}")
endif()
# The one way out that cannot give the terminal back in full says how to mend it.
if(NOT page MATCHES "reset\\(1\\)[ \n]+mends[ \n]+it")
    message(FATAL_ERROR "${PAGE} does not say that reset(1) mends a terminal not given back")
endif()
