# ToolRun.cmake - what the scripted tests of the command-line utilities share (included by their -P scripts):
# the sample files made by SAMPLES (the EXIF library's or the raw decoder's fixture writer) into ${WORK}/samples,
# named S, run(), which runs a utility from the folder TOOLS as a user would, and for the EXIF library's samples
# the maker notes that reach outside themselves and what they reach.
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

# The EXIF samples whose maker notes reach previews and directories outside their own bytes (reach-<n>.jpg).
function(reaching_samples var)
    file(GLOB found ${S}/reach-*.jpg)
    if(NOT found)
        message(FATAL_ERROR "no reach-<n>.jpg samples in ${S}")
    endif()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# What the maker note of `file` reaches as the fixtures' own reader walks it for the layout of the sample
# reach-<n>.jpg `sample` ("no maker note" when it has none), in `var`.
function(note_reaches sample file var)
    get_filename_component(name ${sample} NAME_WE)
    string(REPLACE "reach-" "" row ${name})
    run(out code ${SAMPLES} --reaches ${row} ${file})
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${SAMPLES} --reaches ${row} ${file} gave ${code}")
    endif()
    set(${var} "${out}" PARENT_SCOPE)
endfunction()
