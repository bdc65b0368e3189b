# ToolRun.cmake - what the scripted tests of the command-line utilities share (included by their -P scripts):
# the sample files made by SAMPLES (the EXIF library's or the raw decoder's fixture writer) into ${WORK}/samples,
# named S, and run(), which runs a utility from the folder TOOLS as a user would.
execute_process(COMMAND ${EMULATOR} ${SAMPLES} ${WORK}/samples RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SAMPLES} failed (${rc}): ${err}")
endif()
set(S ${WORK}/samples)

# Runs a utility from its folder; its output (line ends made plain) in `out`, its exit code in `code`.
function(run out code)
    execute_process(COMMAND ${EMULATOR} ${ARGN} WORKING_DIRECTORY ${TOOLS}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
    string(REPLACE "\r\n" "\n" o "${o}")
    set(${out} "${o}" PARENT_SCOPE)
    set(${code} "${rc}" PARENT_SCOPE)
endfunction()
