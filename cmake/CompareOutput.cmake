# CompareOutput.cmake - a test script: runs a program on one input file and compares what it prints with the
# expected text (Windows line ends count as plain ones).
#   cmake -DTOOL=<program> [-DEMULATOR=<runner>] -DINPUT=<file> -DEXPECTED=<file> -P CompareOutput.cmake
execute_process(COMMAND ${EMULATOR} ${TOOL} ${INPUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed (${rc}): ${err}")
endif()
string(REPLACE "\r\n" "\n" out "${out}")
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${TOOL} ${INPUT} printed:\n${out}\nexpected (${EXPECTED}):\n${expected}")
endif()
