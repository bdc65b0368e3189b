# rawcut.cmake - imgprobe on camera raw files cut short, written by the raw decoder's fixture writer: an Olympus
# E-300 file of the large kind cut at 94 % of its bytes is smaller than the camera's large size but larger than
# any whole file of its small kind, so it opens as the large kind cut short, with the whole file's size and top
# rows; cut at a third, too little of it is left and it is refused.
#   cmake [-DEMULATOR=<runner>] -DSAMPLES=<rawsamples> -DWORK=<scratch folder> -DPROBE=<imgprobe> -P rawcut.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/samples)
get_filename_component(TOOLS ${PROBE} DIRECTORY)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ToolRun.cmake)

# The developed picture: 3339 x 2484 less the ring of pixels that the demosaic leaves out.
set(picture "^format=8 width=3337 height=2482 dpi=[0-9.]+ crc=[0-9a-f]+ top=")
run(whole 0 ${PROBE} ${S}/e300-large.orf 0 0 64)
if(NOT whole MATCHES "${picture}([0-9a-f]+)\n$")
    run_fails("imgprobe e300-large.orf read no developed picture")
endif()
set(top ${CMAKE_MATCH_1})
run(cut 0 ${PROBE} ${S}/e300-cut94.orf 0 0 64)
if(NOT cut MATCHES "${picture}${top}\n$")
    run_fails("expected the whole file's top rows, top=${top}")
endif()
# Refused: code 1.
run(early 1 ${PROBE} ${S}/e300-cut33.orf)
if(NOT early STREQUAL "error\n")
    run_fails("imgprobe e300-cut33.orf printed more than its refusal")
endif()
