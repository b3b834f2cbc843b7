# `cmake --install --strip` of BUILD into PREFIX, as the README gives it, then: every program
# and manual page is where it belongs, man finds each page there by name and renders it without
# warnings, and each installed program runs from the prefix on keys from a file. Last, removing
# what install_manifest.txt lists, as the README says to uninstall, leaves no file behind.
cmake_minimum_required(VERSION 3.22)
find_program(MAN man REQUIRED)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" --strip
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

foreach(program introsheet quizsheet curesheet)
    set(binary "${PREFIX}/${BINDIR}/${program}")
    set(page "${PREFIX}/${MANDIR}/man1/${program}.1.gz")
    if(NOT EXISTS "${binary}" OR IS_DIRECTORY "${binary}")
        message(FATAL_ERROR "${program} is not installed as ${binary}")
    endif()
    execute_process(COMMAND "${READELF}" --section-headers "${binary}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE sections ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR sections MATCHES "[.]symtab")
        message(FATAL_ERROR "${binary} is not stripped (readelf status ${status}) ${errors}")
    endif()
    if(NOT EXISTS "${page}")
        message(FATAL_ERROR "the manual page of ${program} is not installed as ${page}")
    endif()

    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "MANPATH=${PREFIX}/${MANDIR}"
                            "${MAN}" -w ${program}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${page}" installed)
    if(NOT found STREQUAL installed)
        message(FATAL_ERROR "man finds \"${found}\" for ${program}, not ${installed}")
    endif()

    execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 MANPAGER=cat LC_ALL=C.UTF-8
                            "${MAN}" --warnings -l "${page}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "${program} +- ")
        message(FATAL_ERROR "man -l ${page} (status ${status}):\n${warnings}\n${text}")
    endif()
endforeach()

# Each program on keys from a file, with the status it must end with: the end of the keys at a
# key wait ends quietly, the end of the keys in a typed answer is a fatal error.
set(runs
    "introsheet|      |0"
    "introsheet||0"
    "quizsheet| Q\n|0"
    "quizsheet| 1|1"
    "curesheet| q\r\n|0"
    "curesheet| 4\n  |0")
set(keys "${PREFIX}/keys")
foreach(run IN LISTS runs)
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 program)
    list(GET fields 1 typed)
    list(GET fields 2 expected)
    file(WRITE "${keys}" "${typed}")
    execute_process(COMMAND "${PREFIX}/${BINDIR}/${program}" INPUT_FILE "${keys}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 20)
    if(NOT status STREQUAL expected)
        message(FATAL_ERROR "${program} on the keys \"${run}\" ended with ${status}, not "
                            "${expected}\n${errors}")
    endif()
endforeach()

# The uninstall: every file the manifest lists is removed, and no file is left under the prefix.
file(REMOVE "${keys}")
file(STRINGS "${BUILD}/install_manifest.txt" installed_files)
foreach(installed IN LISTS installed_files)
    string(FIND "${installed}" "${PREFIX}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "install_manifest.txt lists ${installed}, outside ${PREFIX}")
    endif()
endforeach()
file(REMOVE ${installed_files})
file(GLOB_RECURSE left_behind "${PREFIX}/*")
if(NOT left_behind STREQUAL "")
    message(FATAL_ERROR "removing what install_manifest.txt lists leaves:\n${left_behind}")
endif()
