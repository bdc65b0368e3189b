# roundtrip.cmake - test of the packer: an INI text enciphered and deciphered comes back byte for byte, and
# bad keys, missing files and non-containers are refused without leaving an output.
#   cmake -DTOOL=<tcdpack> [-DEMULATOR=<runner>] -DWORK=<folder> -P roundtrip.cmake
set(key 00112233445566778899AABBCCDDEEFF)
file(MAKE_DIRECTORY ${WORK})
set(ini ${WORK}/sample.ini)
file(WRITE ${ini} "[Software]\r\nName=Pellucine\r\nList = \"a, b\", c ; comment\r\nLast=no line feed")

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckedRun.cmake)

# tcdpack with these arguments must exit with `code`: 0, or 1 with its reason on the error output.
function(pack code)
    checked_run(out ${code} ERROR err COMMAND ${EMULATOR} ${TOOL} ${ARGN})
    if(NOT code EQUAL 0 AND NOT err MATCHES "^tcdpack: [^\n]+\n$")
        run_fails("tcdpack refused without saying why")
    endif()
endfunction()

pack(0 encipher ${key} ${ini} ${WORK}/sample.dat)
file(READ ${WORK}/sample.dat head LIMIT 4)
if(NOT head STREQUAL "?TCD")
    message(FATAL_ERROR "no container magic: ${head}")
endif()
file(SIZE ${ini} plain_size)
file(SIZE ${WORK}/sample.dat dat_size)
math(EXPR expected "8 + (${plain_size} + 7) / 8 * 8")
if(NOT dat_size EQUAL expected)
    message(FATAL_ERROR "container of ${dat_size} bytes, expected ${expected}")
endif()

pack(0 decipher ${key} ${WORK}/sample.dat ${WORK}/back.ini)
file(SHA256 ${ini} a)
file(SHA256 ${WORK}/back.ini b)
if(NOT a STREQUAL b)
    message(FATAL_ERROR "the deciphered text differs from the source")
endif()

file(REMOVE ${WORK}/bad.out)
pack(1 decipher ${key} ${ini} ${WORK}/bad.out)                      # plain text is no container
pack(1 encipher 0011 ${ini} ${WORK}/bad.out)                         # short key
pack(1 encipher 00112233445566778899AABBCCDDEEFG ${ini} ${WORK}/bad.out)  # not hexadecimal
pack(1 encipher ${key} ${WORK}/missing.ini ${WORK}/bad.out)
pack(1 scramble ${key} ${ini} ${WORK}/bad.out)
if(EXISTS ${WORK}/bad.out)
    message(FATAL_ERROR "a failed run left an output")
endif()
message(STATUS "tcdpack round trip: ok")
