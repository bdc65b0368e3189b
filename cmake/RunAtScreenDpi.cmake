# RunAtScreenDpi.cmake - a test script: runs a Windows test program with Wine's screen resolution set to DPI dots
# per inch, then puts the prefix's resolution back, whatever the program did. Wine reads the resolution when a
# process starts, so the test that uses this must run alone (RUN_SERIAL): no other program may start meanwhile.
#   cmake -DEMULATOR=<wine runner> -DDPI=<dots per inch> -DPROGRAM=<program> [-DARGS="<arguments>"] -P RunAtScreenDpi.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
separate_arguments(_args UNIX_COMMAND "${ARGS}")
set(_key "HKCU\\Control Panel\\Desktop")
checked_run(_out 0 COMMAND ${EMULATOR} reg add ${_key} /v LogPixels /t REG_DWORD /d ${DPI} /f)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${_args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 500)
if(NOT rc EQUAL 0)
    # The test fails, and the resolution is put back all the same.
    run_account(account "${EMULATOR};${PROGRAM};${_args}" "${rc}" "${err}" "${out}")
    message(SEND_ERROR "${PROGRAM} at ${DPI} dpi failed\n${account}")
endif()
checked_run(_out 0 COMMAND ${EMULATOR} reg delete ${_key} /v LogPixels /f)
