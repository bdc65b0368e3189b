# PellucineData.cmake - the keys of the system's enciphered data files (build settings) and pl_add_tcd, which
# makes a .dat file (a TCD container) from an INI source in the repository with the data-file packer.
#
# The keys obfuscate the data files, they do not protect them: nothing secret goes into those files.

set(PELLUCINE_SYSTEM_DATA_KEY "6D4002CB389B5C148CAFC22C47DBE676" CACHE STRING
    "Key of the program's system data file Pellucine.dat (32 hexadecimal digits; the program holds it)")
set(PELLUCINE_EXIF_DATA_KEY "C5579A814605828FB21B9E6E8423C85C" CACHE STRING
    "Key of Tagwell.dat (32 hexadecimal digits; the system data file hands it on as Other/EK)")
foreach(_key PELLUCINE_SYSTEM_DATA_KEY PELLUCINE_EXIF_DATA_KEY)
    if(NOT ${_key} MATCHES "^[0-9A-Fa-f]+$" OR NOT ${_key} MATCHES "^................................$")
        message(FATAL_ERROR "${_key} must be 32 hexadecimal digits")
    endif()
endforeach()

# The packer that runs during the build: the build's own tcdpack natively, a host build of it when
# cross-compiling (the target's program cannot run on the build machine).
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(PELLUCINE_HOST_CXX "g++" CACHE STRING "Host C++ compiler for the tools the build runs")
    set(_host_dir ${CMAKE_BINARY_DIR}/host-tools/tcdpack)
    set(_host_args -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${PELLUCINE_HOST_CXX})
    if(CCACHE_PROGRAM)
        list(APPEND _host_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
    endif()
    ExternalProject_Add(tcdpack_host
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/image_core/tcdpack
        BINARY_DIR ${_host_dir}
        CMAKE_ARGS ${_host_args}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${_host_dir}/tcdpack)
    set(PELLUCINE_TCDPACK ${_host_dir}/tcdpack)
    set(PELLUCINE_TCDPACK_TARGET tcdpack_host ${_host_dir}/tcdpack)
else()
    set(PELLUCINE_TCDPACK $<TARGET_FILE:tcdpack>)
    set(PELLUCINE_TCDPACK_TARGET tcdpack)
endif()

# pl_add_tcd(<target> <ini-source> <dat-name> KEY <32 hex digits> [CONFIGURE] [NO_INSTALL])
# Enciphers <ini-source> into bin/<dat-name> of the build (target <target>, built by default) and installs
# it beside the program unless NO_INSTALL (test data). With CONFIGURE, @VARIABLE@ references in the source
# are replaced first (e.g. the system data file's "EK=@PELLUCINE_EXIF_DATA_KEY@").
function(pl_add_tcd target source name)
    cmake_parse_arguments(T "CONFIGURE;NO_INSTALL" "KEY" "" ${ARGN})
    if(NOT T_KEY MATCHES "^[0-9A-Fa-f]+$" OR NOT T_KEY MATCHES "^................................$")
        message(FATAL_ERROR "pl_add_tcd(${target}): KEY must be 32 hexadecimal digits")
    endif()
    get_filename_component(source ${source} ABSOLUTE)
    if(T_CONFIGURE)
        set(_ini ${CMAKE_CURRENT_BINARY_DIR}/${name}.ini)
        configure_file(${source} ${_ini} @ONLY)
    else()
        set(_ini ${source})
    endif()
    set(_out ${CMAKE_BINARY_DIR}/bin/${name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_custom_command(OUTPUT ${_out}
        COMMAND ${PELLUCINE_TCDPACK} encipher ${T_KEY} ${_ini} ${_out}
        DEPENDS ${_ini} ${PELLUCINE_TCDPACK_TARGET}
        COMMENT "Enciphering ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${_out})
    if(WIN32 AND NOT T_NO_INSTALL)
        install(FILES ${_out} DESTINATION .)
    endif()
endfunction()

# pl_key_definition(<target> <macro> <32 hex digits>): <macro> becomes the key's bytes as an initialiser
# list (0x6D,0x40,...) in <target>'s sources, e.g. static const BYTE s_key[16] = { PL_SYSTEM_DATA_KEY };
function(pl_key_definition target macro hex)
    string(REGEX REPLACE "(..)" "0x\\1," _bytes "${hex}")
    string(REGEX REPLACE ",$" "" _bytes "${_bytes}")
    target_compile_definitions(${target} PRIVATE "${macro}=${_bytes}")
endfunction()

# pl_use_tag_database(<target>): <target> reads the shipped tag database ("Tagwell.dat" and its language file,
# built beside the programs) with the project's key, as the tests' UseShippedDatabase does.
function(pl_use_tag_database target)
    add_dependencies(${target} tagwell_dat tagwell_lang)
    pl_key_definition(${target} PL_EXIF_DATA_KEY ${PELLUCINE_EXIF_DATA_KEY})
    if(NOT WIN32)
        # The library looks for its database beside the program it is linked into.
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    endif()
endfunction()
