# CompareOutput.cmake - a test script: runs a program (on one input file, when INPUT is given), checks its exit code
# (CODE, 0 unless given) and compares what it prints with the expected text of a file or matches it with a regular
# expression; ERROR_MATCHES matches its error output too (Windows line ends count as plain ones).
#   cmake -DTOOL=<program> [-DEMULATOR=<runner>] [-DINPUT=<file>] [-DCODE=<exit code>]
#         -DEXPECTED=<file> | -DMATCHES=<regex> [-DERROR_MATCHES=<regex>] -P CompareOutput.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
if(NOT DEFINED CODE)
    set(CODE 0)
endif()
checked_run(out ${CODE} ERROR err COMMAND ${EMULATOR} ${TOOL} ${INPUT})
if(DEFINED EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT out STREQUAL expected)
        run_fails("${TOOL} ${INPUT} printed other than expected (${EXPECTED}):\n${expected}")
    endif()
endif()
if(DEFINED MATCHES AND NOT out MATCHES "${MATCHES}")
    run_fails("${TOOL} ${INPUT} printed no match of ${MATCHES}")
endif()
if(DEFINED ERROR_MATCHES AND NOT err MATCHES "${ERROR_MATCHES}")
    run_fails("${TOOL} ${INPUT} wrote no match of ${ERROR_MATCHES} to its error output")
endif()
