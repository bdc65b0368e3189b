# compare.cmake - runs exifdump on a sample file and compares what it prints with the expected listing.
#   cmake -DTOOL=<exifdump> [-DEMULATOR=<runner>] -DINPUT=<file> -DEXPECTED=<listing> -P compare.cmake
execute_process(COMMAND ${EMULATOR} ${TOOL} ${INPUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exifdump failed (${rc}): ${err}")
endif()
string(REPLACE "\r\n" "\n" out "${out}")
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "exifdump printed:\n${out}\nexpected:\n${expected}")
endif()
