# PellucineBuild.cmake - compiler settings, the dependencies as imported targets, and the helpers that
# every module's CMakeLists.txt uses to gather its sources and declare its test program.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(WIN32)
    # Executables and DLLs side by side, as Windows' loader finds them.
    set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600 STRICT NOMINMAX)
    # The C++ runtime stays a DLL in every module (objects cross module boundaries), and nothing is
    # exported by accident.
    add_link_options(-Wl,--enable-stdcall-fixup)
    # A 32-bit program may then use up to 4 GB of address space on 64-bit Windows (a batch run's workers hold
    # several large pictures at once); x86_64 programs are marked so by the linker's default.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--large-address-aware")
    endif()

    set(PELLUCINE_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/deps/${CMAKE_SYSTEM_PROCESSOR}" CACHE PATH
        "Dependencies built by scripts/setup for this target")
    if(NOT EXISTS "${PELLUCINE_DEPS_DIR}/lib/libjpeg.a")
        message(FATAL_ERROR "No dependencies in ${PELLUCINE_DEPS_DIR}: run scripts/setup first")
    endif()
    set(_deps_inc "${PELLUCINE_DEPS_DIR}/include")
    set(_deps_lib "${PELLUCINE_DEPS_DIR}/lib")
    foreach(_dep z jpeg gif)
        add_library(deps::${_dep} STATIC IMPORTED GLOBAL)
        set_target_properties(deps::${_dep} PROPERTIES IMPORTED_LOCATION "${_deps_lib}/lib${_dep}.a"
            INTERFACE_INCLUDE_DIRECTORIES "${_deps_inc}")
    endforeach()
    add_library(deps::png STATIC IMPORTED GLOBAL)
    set_target_properties(deps::png PROPERTIES IMPORTED_LOCATION "${_deps_lib}/libpng16.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_deps_inc}" INTERFACE_LINK_LIBRARIES deps::z)
    add_library(deps::tiff STATIC IMPORTED GLOBAL)
    set_target_properties(deps::tiff PROPERTIES IMPORTED_LOCATION "${_deps_lib}/libtiff.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_deps_inc}" INTERFACE_LINK_LIBRARIES "deps::jpeg;deps::z")
    foreach(_dep gtest gtest_main gmock)
        add_library(deps::${_dep} STATIC IMPORTED GLOBAL)
        set_target_properties(deps::${_dep} PROPERTIES IMPORTED_LOCATION "${_deps_lib}/lib${_dep}.a"
            INTERFACE_INCLUDE_DIRECTORIES "${_deps_inc}")
    endforeach()
    set_target_properties(deps::gtest_main deps::gmock PROPERTIES INTERFACE_LINK_LIBRARIES deps::gtest)

    # The runtime DLLs every module binds, where the compiler finds them, copied beside the build's programs so
    # that tests run.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(_gcc_dll libgcc_s_seh-1.dll)
    else()
        set(_gcc_dll libgcc_s_dw2-1.dll)
    endif()
    set(PELLUCINE_RUNTIME_DLLS)
    foreach(_dll libstdc++-6.dll ${_gcc_dll} libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
            OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${_path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${_dll}")
        endif()
        get_filename_component(_path "${_path}" REALPATH)
        list(APPEND PELLUCINE_RUNTIME_DLLS "${_path}")
    endforeach()
    file(COPY ${PELLUCINE_RUNTIME_DLLS} DESTINATION ${CMAKE_BINARY_DIR}/bin)

    # Only the x86_64 build runs here (this kernel runs no 32-bit programs); ctest runs it under Wine.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/lib/wine-exec")
        set(PELLUCINE_CAN_RUN ON)
    else()
        set(PELLUCINE_CAN_RUN OFF)
    endif()
else()
    # Native build: the platform-free modules only, with AddressSanitizer and UBSan.
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_compile_options(${_san})
    add_link_options(${_san})
    find_package(GTest REQUIRED)
    find_package(JPEG REQUIRED)
    find_package(PNG REQUIRED)
    find_package(TIFF REQUIRED)
    find_package(GIF REQUIRED)
    add_library(deps::jpeg ALIAS JPEG::JPEG)
    add_library(deps::png ALIAS PNG::PNG)
    add_library(deps::tiff ALIAS TIFF::TIFF)
    add_library(deps::gif ALIAS GIF::GIF)
    add_library(deps::gtest ALIAS GTest::gtest)
    add_library(deps::gtest_main ALIAS GTest::gtest_main)
    set(PELLUCINE_CAN_RUN ON)
endif()

# pl_sources(<var> <dir>): the C++ sources of a module folder. Sources in <dir>/win/ call windows or GDI
# and are built for Windows only; the rest is platform-free and built natively too.
function(pl_sources var dir)
    file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    if(WIN32)
        file(GLOB _win CONFIGURE_DEPENDS "${dir}/win/*.cpp" "${dir}/win/*.c")
        list(APPEND _src ${_win})
    endif()
    set(${var} ${_src} PARENT_SCOPE)
endfunction()

# pl_add_installed_test(<name> <file> [-D<option>=<value>...]): runs <file> of the installed folder dist/<target>/
# (scripts/setup and scripts/test install it) from its own folder, where only what is installed beside it is found,
# through CompareOutput.cmake, which checks its exit code and what it prints (the options are that script's).
function(pl_add_installed_test name file)
    get_filename_component(_dir "${CMAKE_INSTALL_PREFIX}/${file}" DIRECTORY)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
             -DTOOL=${CMAKE_INSTALL_PREFIX}/${file} ${ARGN} -P ${CMAKE_SOURCE_DIR}/cmake/CompareOutput.cmake
             WORKING_DIRECTORY ${_dir})
endfunction()

# pl_display_test(<test>...): tests that open windows on the shared virtual display. Windows of two programs would
# overlap on the one screen and spoil each other's pixel checks, and a window that opens takes the activation and
# the keyboard focus from the other program's (Wine then cancels its mouse capture), so ctest runs such tests one
# at a time (a lock).
function(pl_display_test)
    set_tests_properties(${ARGN} PROPERTIES LABELS display)
    foreach(_test ${ARGN})
        get_test_property(${_test} RESOURCE_LOCK _locks)
        if(NOT _locks)
            set(_locks)
        endif()
        list(APPEND _locks screen)
        set_tests_properties(${_test} PROPERTIES RESOURCE_LOCK "${_locks}")
    endforeach()
endfunction()

# What in a test's source opens a window: the system's calls, and the image core's dialogs and folder browser.
set(PL_WINDOW_CALLS "CreateWindow|CreateDialog|DialogBox|DoModal|MessageBox[AW]?[(]|ShowWindow|SetForegroundWindow|\
SetActiveWindow|GetOpenFileName|GetSaveFileName|SHBrowseForFolder|ChooseColor|ChooseFont|TrackPopupMenu|\
Show(Open|Save)?Files?Dialog|BrowseForFolder")

# pl_refuse_use(<name> <regex> <what> <declaration> <sources...>): stops the configuration when a source of the test
# program <name> has a line matching <regex> while the program lacks <declaration>.
function(pl_refuse_use name regex what declaration)
    foreach(_file ${ARGN})
        file(STRINGS ${_file} _uses REGEX "${regex}" LIMIT_COUNT 1)
        if(_uses)
            message(FATAL_ERROR "${name}: ${_file} ${what} (${_uses}); declare the program ${declaration}")
        endif()
    endforeach()
endfunction()

# pl_add_test(<name> DIR <dir> LIBS <libs...> [NEEDS_DISPLAY] [CLIPBOARD] [NO_GTEST_MAIN]): one GoogleTest program
# per module, made of the tests in <dir> (and <dir>/win on Windows), run by ctest (under Wine on Windows).
# NEEDS_DISPLAY: the program opens windows (pl_display_test); a program whose sources open one without it is
# refused.
# CLIPBOARD: the program puts data on the clipboard or reads it. The clipboard is one per display, so ctest never
# runs two such programs at once (a lock); a program whose sources use the clipboard without it is refused.
function(pl_add_test name)
    cmake_parse_arguments(T "NEEDS_DISPLAY;CLIPBOARD;NO_GTEST_MAIN" "DIR" "LIBS;SOURCES" ${ARGN})
    if(NOT PELLUCINE_TESTS)
        return()
    endif()
    set(_src ${T_SOURCES})
    if(T_DIR)
        pl_sources(_dir_src ${T_DIR})
        list(APPEND _src ${_dir_src})
    endif()
    if(NOT _src)
        return()
    endif()
    if(NOT T_CLIPBOARD)
        pl_refuse_use(${name} "Clipboard|WM_(PASTE|COPY|CUT)([^A-Z_]|$)" "uses the clipboard" CLIPBOARD ${_src})
    endif()
    if(NOT T_NEEDS_DISPLAY)
        pl_refuse_use(${name} "${PL_WINDOW_CALLS}" "opens windows" NEEDS_DISPLAY ${_src})
    endif()
    add_executable(${name} ${_src})
    set(_main deps::gtest_main)
    if(T_NO_GTEST_MAIN)
        set(_main deps::gtest)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${_main})
    if(WIN32)
        # Tests are console programs even where they open windows.
        target_link_options(${name} PRIVATE -mconsole)
    endif()
    if(PELLUCINE_CAN_RUN)
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES TIMEOUT 600)
        if(T_CLIPBOARD)
            set_tests_properties(${name} PROPERTIES RESOURCE_LOCK clipboard)
        endif()
        if(T_NEEDS_DISPLAY)
            pl_display_test(${name})
        endif()
    endif()
endfunction()
