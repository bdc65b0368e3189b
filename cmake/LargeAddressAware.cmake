# LargeAddressAware.cmake - a test script: fails unless every program (.exe) in FOLDER carries the PE mark
# "large address aware", which lets a 32-bit program use up to 4 GB of address space on 64-bit Windows, as read
# by the target's objdump. It needs no Windows to run, so it checks the 32-bit build on the build machine.
#   cmake -DOBJDUMP=<objdump> -DFOLDER=<folder> -P LargeAddressAware.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CheckedRun.cmake)
file(GLOB programs LIST_DIRECTORIES false "${FOLDER}/*.exe")
if(NOT programs)
    message(FATAL_ERROR "${FOLDER} holds no programs: build the tree first")
endif()
set(unmarked)
foreach(program ${programs})
    checked_run(headers 0 COMMAND ${OBJDUMP} -p ${program})
    if(NOT headers MATCHES "\n[ \t]*large address aware")
        list(APPEND unmarked ${program})
    endif()
endforeach()
list(LENGTH programs count)
message(STATUS "${count} programs in ${FOLDER}")
if(unmarked)
    list(JOIN unmarked "\n  " names)
    message(FATAL_ERROR "not large-address-aware:\n  ${names}")
endif()
