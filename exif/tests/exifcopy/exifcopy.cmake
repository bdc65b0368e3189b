# exifcopy.cmake - copies EXIF between sample files with exifcopy and checks with exifdump what arrived: the
# maker notes byte for byte and what they reach outside themselves, a removal, a refused read. The utilities run
# from their own folder (on Windows the installed ones, as a user would run them).
#   cmake [-DEMULATOR=<runner>] -DSAMPLES=<exifsamples> -DWORK=<scratch folder> -DCOPY=<exifcopy>
#         -DDUMP=<exifdump> -P exifcopy.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/samples)
get_filename_component(TOOLS ${COPY} DIRECTORY)

include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/ToolRun.cmake)

function(expect_copy source target)
    run(out 0 ${COPY} ${source} ${target})
    if(NOT out MATCHES "^read=0 items=[1-9][0-9]*\nwrite=1\n$")
        run_fails("exifcopy ${source} ${target} did not read and write the items")
    endif()
endfunction()

# The dump lines of a file that start with `prefix` (the maker note item, or the items of a maker IFD).
function(dump_lines file prefix var)
    run(out 0 ${DUMP} ${file})
    string(REGEX MATCHALL "(^|\n)${prefix}[^\n]*" lines "${out}")
    if(NOT lines)
        run_fails("exifdump ${file} holds no ${prefix} line")
    endif()
    set(${var} "${lines}" PARENT_SCOPE)
endfunction()

function(expect_same_lines a b prefix)
    dump_lines(${a} ${prefix} left)
    dump_lines(${b} ${prefix} right)
    if(NOT left STREQUAL right)
        message(FATAL_ERROR "${prefix} of ${b} differs from ${a}:\n${right}\nexpected:\n${left}")
    endif()
endfunction()

# A Nikon note with a preview reached by offsets, into a JPEG and into a TIFF: the note byte for byte.
expect_copy(${S}/camera.jpg ${S}/picture.jpg)
expect_same_lines(${S}/camera.jpg ${S}/picture.jpg "0102 927C")
expect_same_lines(${S}/camera.jpg ${S}/picture.jpg "A002 ")
expect_copy(${S}/camera.jpg ${S}/page.tif)
expect_same_lines(${S}/camera.jpg ${S}/page.tif "0102 927C")
# A big-endian note no maker class reads, into a little-endian TIFF.
expect_copy(${S}/unparsed.jpg ${S}/page.tif)
expect_same_lines(${S}/unparsed.jpg ${S}/page.tif "0102 927C")

# Camera JPEGs whose maker notes reach previews and directories outside their own bytes: written into a copy of
# themselves (the EXIF editor's road) and copied into another JPEG, each note reaches the same bytes as the
# fixtures' own reader walks it.
reaching_samples(reaching)
foreach(source ${reaching})
    get_filename_component(name ${source} NAME_WE)
    note_reaches(${source} ${source} before)
    configure_file(${source} ${S}/${name}-same.jpg COPYONLY)
    configure_file(${S}/picture.jpg ${S}/${name}-other.jpg COPYONLY)
    foreach(target ${name}-same.jpg ${name}-other.jpg)
        expect_copy(${source} ${S}/${target})
        note_reaches(${source} ${S}/${target} after)
        if(NOT before MATCHES "preview" OR NOT after STREQUAL before)
            message(FATAL_ERROR "the note of ${target} reaches\n${after}\nexpected\n${before}")
        endif()
    endforeach()
endforeach()

# Removing, and a source that cannot be read.
run(out 0 ${COPY} --remove ${S}/picture.jpg)
if(NOT out STREQUAL "remove=1\n")
    run_fails("exifcopy --remove did not remove")
endif()
run(out 0 ${DUMP} ${S}/picture.jpg)
if(NOT out MATCHES "^result=-1\n")
    run_fails("EXIF left after removal")
endif()
# A source that does not open: code 1, nothing read.
run(out 1 ${COPY} ${S}/missing.jpg ${S}/picture.jpg)
if(NOT out STREQUAL "read=-2 items=0\n")
    run_fails("exifcopy of a missing file read something")
endif()
file(REMOVE_RECURSE ${WORK})
