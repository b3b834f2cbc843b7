# `cmake --install --strip` of BUILD into PREFIX, as the README gives it, then: every program
# (stripped, without .comment) and manual page is where it belongs, man finds each page there by
# name and renders it without warnings, each installed program answers --help and --version (with
# its licence) and refuses any other argument, and each runs from the prefix on keys from a file.
# Last, removing what install_manifest.txt lists, as the README says to uninstall, leaves no file
# behind.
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
    if(sections MATCHES "[.]comment")
        message(FATAL_ERROR "${binary} keeps its .comment section")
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

    # The ';' of the licence is matched by '.', as an element of the list below cannot hold it.
    string(CONCAT licence
        "Copyright \\(C\\) 2026 The headache-series authors\\.\n"
        "License MIT \\(Expat\\): this is free software. you are free to change and "
        "redistribute it\\.\n"
        "There is NO WARRANTY, to the extent permitted by law\\.\n")
    # The arguments: what each writes where, and the status; the terminal is never touched.
    set(arguments
        "--help|0|^Usage: ${program} .*Full documentation: man ${program}\n$|^$"
        "--version|0|^${program} ${VERSION}\n${licence}$|^$"
        "foo|2|^$|^${program}: unexpected argument 'foo'\nTry '${program} --help'.\n$")
    foreach(case IN LISTS arguments)
        string(REPLACE "|" ";" fields "${case}")
        list(GET fields 0 argument)
        list(GET fields 1 expected)
        list(GET fields 2 out)
        list(GET fields 3 err)
        execute_process(COMMAND "${binary}" "${argument}" INPUT_FILE /dev/null
                        RESULT_VARIABLE status OUTPUT_VARIABLE written ERROR_VARIABLE errors
                        TIMEOUT 20)
        if(NOT status STREQUAL expected OR NOT written MATCHES "${out}"
           OR NOT errors MATCHES "${err}")
            message(FATAL_ERROR "${program} ${argument} ended with ${status}, not ${expected};"
                                " standard output:\n${written}\nstandard error:\n${errors}")
        endif()
    endforeach()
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
    # Output that is no terminal: a fatal error is also told on standard error.
    if(expected STREQUAL "1")
        set(told "^${program}: Input past end of file\n$")
    else()
        set(told "^$")
    endif()
    if(NOT status STREQUAL expected OR NOT errors MATCHES "${told}")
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
