# RunAtScreenDpi.cmake - a test script: runs a Windows test program with Wine's screen resolution set to DPI dots
# per inch, then puts the prefix's resolution back, whatever the program did. Wine reads the resolution when a
# process starts, so the test that uses this must run alone (RUN_SERIAL): no other program may start meanwhile.
#   cmake -DEMULATOR=<wine runner> -DDPI=<dots per inch> -DPROGRAM=<program> [-DARGS="<arguments>"] -P RunAtScreenDpi.cmake
separate_arguments(_args UNIX_COMMAND "${ARGS}")
set(_key "HKCU\\Control Panel\\Desktop")
execute_process(COMMAND ${EMULATOR} reg add ${_key} /v LogPixels /t REG_DWORD /d ${DPI} /f
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screen resolution cannot be set (${rc}): ${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${_args} RESULT_VARIABLE rc TIMEOUT 500)
execute_process(COMMAND ${EMULATOR} reg delete ${_key} /v LogPixels /f RESULT_VARIABLE restored OUTPUT_QUIET
                ERROR_QUIET)
if(NOT restored EQUAL 0)
    message(FATAL_ERROR "the screen resolution of the Wine prefix was not put back")
endif()
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} at ${DPI} dpi failed (${rc})")
endif()
