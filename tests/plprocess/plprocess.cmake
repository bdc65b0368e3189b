# plprocess.cmake - runs plprocess from its own folder (the installed one, as a user would) on sample files made
# by the EXIF library's fixture writer, and reads what it wrote with imgprobe and exifdump: a photograph opened,
# processed and saved (framed, marked, in the format of its name or the one asked for, with or without its
# EXIF, with its IPTC and XMP, naming what it cannot carry), a source cut short and one that lacks only its end
# marker, a source that is missing, a batch with its log lines, and a command line it cannot take.
#   cmake [-DEMULATOR=<runner>] -DSAMPLES=<exifsamples> -DWORK=<scratch folder> -DPROCESS=<plprocess>
#         -DPROBE=<imgprobe> -DDUMP=<exifdump> -P plprocess.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/samples ${WORK}/out ${WORK}/batch)
get_filename_component(TOOLS ${PROCESS} DIRECTORY)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolRun.cmake)
set(O ${WORK}/out)

# plprocess with these arguments must exit with `code` (0; 1 when a file fails) and print `expected` (a regular
# expression).
function(expect_process expected code)
    run(out ${code} ${PROCESS} ${ARGN})
    if(NOT out MATCHES "${expected}")
        run_fails("plprocess printed no match of ${expected}")
    endif()
endfunction()

# What imgprobe reads of a file: its format id and size.
function(expect_picture file format width height)
    run(out 0 ${PROBE} ${file})
    if(NOT out MATCHES "^format=${format} width=${width} height=${height} ")
        run_fails("expected format ${format}, ${width} x ${height}")
    endif()
endfunction()

# A 24 x 16 JPEG without EXIF, with the frame page's first templet (17 pixels around, 32 below) and no film: a
# PNG by its name.
expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 --frame ${S}/picture.jpg ${O}/framed.png)
expect_picture(${O}/framed.png 3 58 65)
# A camera's JPEG with a signature of a macro, as a TIFF by choice (the page's Save appends the extension).
expect_process("^open=1 apply=1 save=done\n$" 0 --film 5 --mark "<Date/> <Make/>" --format tif ${S}/camera.jpg
               ${O}/marked.jpg)
expect_picture(${O}/marked.jpg.tif 2 16 16)
# Its EXIF kept in a JPEG, with the program's name from the program's data; none when asked so.
expect_process("^open=1 apply=1 save=done\n$" 0 --quality 60 ${S}/camera.jpg ${O}/kept.jpg)
run(out 0 ${DUMP} ${O}/kept.jpg)
if(NOT out MATCHES "\n0101 0131 2 10 50656C6C7563696E6500\n" OR NOT out MATCHES "\n0101 010F ")
    run_fails("the EXIF of kept.jpg lacks the program's name or the Make")
endif()
expect_process("^open=1 apply=1 save=done\n$" 0 --no-exif ${S}/camera.jpg ${O}/bare.jpg)
run(out 0 ${DUMP} ${O}/bare.jpg)
if(NOT out MATCHES "^result=-1\n")
    run_fails("EXIF in bare.jpg")
endif()

# A big-endian TIFF with its IPTC typed LONG, a page number and layers, round trip into a TIFF and a JPEG: the
# caption comes along (1C02 0078: "A caption"), the old page and layers do not, and the TIFF is one page (no IFD1).
foreach(out layered.tif layered.jpg)
    expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 ${S}/layered.tif ${O}/${out})
    run(dump 0 ${DUMP} ${O}/${out})
    if(NOT dump MATCHES "\n1C02 0078 2 9 412063617074696F6E\n" OR NOT dump MATCHES "\n0101 010F "
       OR dump MATCHES "\n0101 (0129|935C) " OR dump MATCHES "\n0201 ")
        run_fails("what ${out} keeps of layered.tif")
    endif()
endforeach()

# A TIFF whose IPTC tag holds junk beside a caption in its Photoshop resources, and a JPEG whose caption stands
# only in its EXIF's IPTC tag (no APP13): a TIFF and a JPEG both carry the caption; the junk is named.
foreach(source iptc-junk.tif iptc-exif.jpg)
    set(named "")
    if(source STREQUAL "iptc-junk.tif")
        set(named "left-out=IPTC, another copy\n")
    endif()
    foreach(out ${source}.tif ${source}.jpg)
        expect_process("^open=1 apply=1 save=done\n${named}$" 0 --film 0 ${S}/${source} ${O}/${out})
        run(dump 0 ${DUMP} ${O}/${out})
        if(NOT dump MATCHES "\n1C02 0078 2 9 412063617074696F6E\n" OR NOT dump MATCHES "\n0101 010F ")
            run_fails("what ${out} keeps of ${source}")
        endif()
    endforeach()
endforeach()

# A JPEG's UTF-16 XMP packet too large for a JPEG in UTF-8 once rewritten: a JPEG saved without it names it, a
# TIFF keeps it, the lone surrogate of its title as U+FFFD; the batch's line names it too.
expect_process("^open=1 apply=1 save=done\nleft-out=XMP\n$" 0 --film 0 ${S}/xmp-utf16.jpg ${O}/xmp.jpg)
expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 ${S}/xmp-utf16.jpg ${O}/xmp.tif)
run(dump 0 ${DUMP} ${O}/xmp.tif)
if(NOT dump MATCHES "\n0101 02BC 1 [0-9]+ [0-9A-F]*41207469746C6520EFBFBD3C2F64633A7469746C653E")
    run_fails("the XMP of xmp.tif")
endif()

# A JPEG whose packet the rewrite cannot read: JPEG and TIFF outputs carry it as stored (its element named
# exif:TIFF/EPStandardID in them); from the same file turned upright on opening it is left out and named.
foreach(out xmp-unreadable.jpg xmp-unreadable.tif)
    expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 ${S}/xmp-unreadable.jpg ${O}/${out})
    file(READ ${O}/${out} bytes HEX)
    if(NOT bytes MATCHES "3c657869663a544946462f45505374616e6461726449443e")
        message(FATAL_ERROR "${out} lost the packet of xmp-unreadable.jpg")
    endif()
endforeach()
expect_process("^open=1 apply=1 save=done\nleft-out=XMP\n$" 0 --film 0 ${S}/xmp-unreadable-turned.jpg
               ${O}/xmp-turned.jpg)
file(READ ${O}/xmp-turned.jpg bytes HEX)
if(bytes MATCHES "657869663a544946462f45505374616e646172644944")
    message(FATAL_ERROR "xmp-turned.jpg carries a packet that names its old orientation")
endif()

# A TIFF with sixty private items too many for a JPEG: the JPEG keeps the standard values, and its line and the
# batch's name the first ten items left out and count the rest.
string(REPEAT "[^,\n]+, " 9 first)
set(named "${first}[^,\n]+ and [0-9]+ more")
expect_process("^open=1 apply=1 save=done\nleft-out=${named}\n$" 0 --film 0 ${S}/privates.tif ${O}/privates.jpg)
run(dump 0 ${DUMP} ${O}/privates.jpg)
if(NOT dump MATCHES "\n0101 010F " OR NOT dump MATCHES "\n0102 9003 ")
    run_fails("the EXIF of privates.jpg")
endif()
expect_process("^Done: [^\n]*privates\\.tif -> [^\n]*pl_privates\\.jpg \\(metadata left out of the saved file: ${named}\\)\n1 done"
               0 --batch ${WORK}/batch --film 0 ${S}/privates.tif)

# Camera JPEGs whose maker notes reach previews and directories outside their own bytes (Pentax's under Ricoh's and
# Samsung's Makes, Nikon's preview directory after the thumbnail among them), into a JPEG and a TIFF: what each
# note reaches reads back the same through the fixtures' own reader, or the note is left out and named.
reaching_samples(reaching)
foreach(source ${reaching})
    get_filename_component(name ${source} NAME_WE)
    note_reaches(${source} ${source} before)
    if(NOT before MATCHES "preview")
        run_fails("the note of ${name}.jpg reaches no preview")
    endif()
    foreach(ext jpg tif)
        run(out 0 ${PROCESS} --film 0 ${source} ${O}/${name}.${ext})
        note_reaches(${source} ${O}/${name}.${ext} after)
        if(after STREQUAL "no maker note\n")
            set(ok FALSE)
            if(out MATCHES "^open=1 apply=1 save=done\nleft-out=Maker Note\n$")
                set(ok TRUE)
            endif()
        elseif(out MATCHES "^open=1 apply=1 save=done\n$" AND after STREQUAL before)
            set(ok TRUE)
        else()
            set(ok FALSE)
        endif()
        if(NOT ok)
            message(FATAL_ERROR "${name}.jpg into ${ext}: plprocess gave\n${out}\nthe note reaches\n${after}\nexpected\n${before}")
        endif()
    endforeach()
endforeach()

# A JPEG holding one piece of every kind of metadata: what a JPEG and a TIFF cannot carry is named, in the order of
# the pieces, and the batch's line names the same; the comment goes into the JPEG as it was.
set(jpeg_named "APP6 segment \"GoPro\", Photoshop resources")
expect_process("^open=1 apply=1 save=done\nleft-out=${jpeg_named}\n$" 0 --film 0 ${S}/kinds.jpg ${O}/kinds.jpg)
expect_process("^open=1 apply=1 save=done\nleft-out=Extended XMP, Second XMP packet, Web-save comment and copyright, Camera's picture information, Comment, ${jpeg_named}\n$"
               0 --film 0 ${S}/kinds.jpg ${O}/kinds.tif)
file(READ ${O}/kinds.jpg bytes HEX)
if(NOT bytes MATCHES "fffe[0-9a-f][0-9a-f][0-9a-f][0-9a-f]44696520496e73656c") # COM, its length, "Die Insel"
    message(FATAL_ERROR "kinds.jpg lost the comment of its source")
endif()
# The web-save segment's comment (record 2) and copyright (3) come along without its quality (record 1).
if(NOT bytes MATCHES "ffec[0-9a-f][0-9a-f][0-9a-f][0-9a-f]4475636b790002[0-9a-f]+0003[0-9a-f]+0000ff"
   OR bytes MATCHES "4475636b790001")
    message(FATAL_ERROR "kinds.jpg does not carry the web-save texts of its source alone")
endif()

# A JPEG whose EXIF stands only in its Photoshop resources: that EXIF goes into a JPEG and a TIFF without a
# notice, saying Orientation 1 (nothing turned the picture by it).
foreach(out exif-resource.jpg exif-resource.tif)
    expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 ${S}/exif-resource.jpg ${O}/${out})
    run(dump 0 ${DUMP} ${O}/${out})
    if(NOT dump MATCHES "\n0101 010F 2 6 43616E6F6E00\n" OR NOT dump MATCHES "\n0101 0112 3 1 (0001|0100)\n")
        message(FATAL_ERROR "the EXIF of ${out}, from the resources of exif-resource.jpg:\n${dump}")
    endif()
endforeach()
expect_process("^Done: [^\n]*kinds\\.jpg -> [^\n]*pl_kinds\\.jpg \\(metadata left out of the saved file: ${jpeg_named}\\)\n1 done"
               0 --batch ${WORK}/batch --film 0 ${S}/kinds.jpg)

# A JPEG cut in its scan opens with the part of the picture it holds and is saved; the output says the file ends
# early, on a line of its own, and the code stays 0. In a batch its line says so.
expect_process("^open=1 apply=1 save=done\ndamaged=ends-early\n$" 0 --film 0 ${S}/cut.jpg ${O}/cut.png)
expect_picture(${O}/cut.png 3 48 32)
expect_process("^Done: [^\n]*cut\\.jpg -> [^\n]*pl_cut\\.jpg \\(the file ends early: part of the picture is missing\\)\n1 done"
               0 --batch ${WORK}/batch ${S}/cut.jpg)
# A JPEG that lacks only its end marker holds its whole picture: it is saved without a word.
expect_process("^open=1 apply=1 save=done\n$" 0 --film 0 ${S}/no-end.jpg ${O}/no-end.png)
expect_picture(${O}/no-end.png 3 40 24)

# A source that is missing: nothing opens, nothing is written.
expect_process("^open=0 apply=0 save=failed\n$" 1 ${S}/missing.jpg ${O}/missing.jpg)
if(EXISTS ${O}/missing.jpg)
    message(FATAL_ERROR "plprocess wrote an output for a missing source")
endif()

# A batch into a folder of its own: one log line per file in the list's order, then the run's summary; a file
# that fails gives code 1, every file done gives 0.
set(B ${WORK}/batch)
expect_process("^Done: [^\n]*picture\\.jpg -> [^\n]*b_picture\\.png\nDone: [^\n]*page\\.tif -> [^\n]*b_page\\.png\nFailed: [^\n]*missing\\.jpg [^\n]*\n2 done, 0 skipped, 1 failed, 0 not processed\n$"
               1 --batch ${B} --frame --format png --prefix b_ ${S}/picture.jpg ${S}/page.tif ${S}/missing.jpg)
expect_picture(${B}/b_picture.png 3 58 65)
expect_picture(${B}/b_page.png 3 46 57)
expect_process("^Done: [^\n]*camera\\.jpg -> [^\n]*pl_camera\\.jpg\n1 done, 0 skipped, 0 failed, 0 not processed\n$" 0
               --batch ${B} ${S}/camera.jpg)
expect_picture(${B}/pl_camera.jpg 1 16 16)
expect_process("^Done: [^\n]*xmp-utf16\\.jpg -> [^\n]*pl_xmp-utf16\\.jpg \\(metadata left out of the saved file: XMP\\)\n1 done, 0 skipped, 0 failed, 0 not processed\n$"
               0 --batch ${B} --film 0 ${S}/xmp-utf16.jpg)

# A command line it cannot take: its usage, code 2.
checked_run(out 2 ERROR usage WORKING_DIRECTORY ${TOOLS} COMMAND ${EMULATOR} ${PROCESS} --film 3 ${S}/picture.jpg
            ${O}/x.jpg)
if(NOT usage MATCHES "usage: plprocess")
    run_fails("plprocess with an unknown film printed no usage")
endif()
file(REMOVE_RECURSE ${WORK})
