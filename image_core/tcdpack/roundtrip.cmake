# roundtrip.cmake - test of the packer: an INI text enciphered and deciphered comes back byte for byte, and
# bad keys, missing files and non-containers are refused without leaving an output.
#   cmake -DTOOL=<tcdpack> [-DEMULATOR=<runner>] -DWORK=<folder> -P roundtrip.cmake
set(key 00112233445566778899AABBCCDDEEFF)
file(MAKE_DIRECTORY ${WORK})
set(ini ${WORK}/sample.ini)
file(WRITE ${ini} "[Software]\r\nName=Pellucine\r\nList = \"a, b\", c ; comment\r\nLast=no line feed")

function(pack expect_ok)
    execute_process(COMMAND ${EMULATOR} ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(expect_ok AND NOT rc EQUAL 0)
        message(FATAL_ERROR "tcdpack ${ARGN} failed (${rc})")
    elseif(NOT expect_ok AND rc EQUAL 0)
        message(FATAL_ERROR "tcdpack ${ARGN} should have failed")
    endif()
endfunction()

pack(1 encipher ${key} ${ini} ${WORK}/sample.dat)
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

pack(1 decipher ${key} ${WORK}/sample.dat ${WORK}/back.ini)
file(SHA256 ${ini} a)
file(SHA256 ${WORK}/back.ini b)
if(NOT a STREQUAL b)
    message(FATAL_ERROR "the deciphered text differs from the source")
endif()

file(REMOVE ${WORK}/bad.out)
pack(0 decipher ${key} ${ini} ${WORK}/bad.out)                      # plain text is no container
pack(0 encipher 0011 ${ini} ${WORK}/bad.out)                         # short key
pack(0 encipher 00112233445566778899AABBCCDDEEFG ${ini} ${WORK}/bad.out)  # not hexadecimal
pack(0 encipher ${key} ${WORK}/missing.ini ${WORK}/bad.out)
pack(0 scramble ${key} ${ini} ${WORK}/bad.out)
if(EXISTS ${WORK}/bad.out)
    message(FATAL_ERROR "a failed run left an output")
endif()
message(STATUS "tcdpack round trip: ok")
