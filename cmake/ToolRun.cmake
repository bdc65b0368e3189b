# ToolRun.cmake - what the scripted tests of the command-line utilities share (included by their -P scripts):
# the sample files made by SAMPLES (the EXIF library's or the raw decoder's fixture writer) into ${WORK}/samples,
# named S, run(), which runs a utility from the folder TOOLS as a user would (the runs checked as CheckedRun.cmake
# checks them), and for the EXIF library's samples the maker notes that reach outside themselves and what they
# reach.
include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
checked_run(made 0 COMMAND ${EMULATOR} ${SAMPLES} ${WORK}/samples)
set(S ${WORK}/samples)

# Runs a utility from its folder; it must exit with `code`. What it printed (line ends made plain) in `out`.
function(run out code)
    checked_run(o ${code} WORKING_DIRECTORY ${TOOLS} COMMAND ${EMULATOR} ${ARGN})
    set(${out} "${o}" PARENT_SCOPE)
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
    run(out 0 ${SAMPLES} --reaches ${row} ${file})
    set(${var} "${out}" PARENT_SCOPE)
endfunction()
