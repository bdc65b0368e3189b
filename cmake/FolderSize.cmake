# FolderSize.cmake - a test script: fails when the files in FOLDER (and its subfolders) take more than
# LIMIT_MB megabytes (of 1,000,000 bytes) together, or when there are none (the folder was never installed).
#   cmake -DFOLDER=<folder> -DLIMIT_MB=<n> -P FolderSize.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false "${FOLDER}/*")
if(NOT files)
    message(FATAL_ERROR "${FOLDER} holds no files: install the build first (scripts/setup or scripts/test)")
endif()
set(total 0)
foreach(f ${files})
    file(SIZE "${f}" size)
    math(EXPR total "${total} + ${size}")
endforeach()
math(EXPR limit "${LIMIT_MB} * 1000000")
message(STATUS "${FOLDER}: ${total} bytes in its files (limit ${LIMIT_MB} MB)")
if(total GREATER limit)
    message(FATAL_ERROR "${FOLDER} takes ${total} bytes, more than ${LIMIT_MB} MB")
endif()
