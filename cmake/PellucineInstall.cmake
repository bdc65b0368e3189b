# PellucineInstall.cmake - the runnable folder dist/<target>/ as a Windows user receives it: the program,
# its DLLs, the C++ runtime, the data files; test helpers under tests/.
install(TARGETS Pellucine Sarnet Tagwell Afxlite RUNTIME DESTINATION .)
install(FILES ${PELLUCINE_RUNTIME_DLLS} DESTINATION .)
if(TARGET wintool)
    install(TARGETS wintool RUNTIME DESTINATION tests)
endif()
if(TARGET exifdump)
    install(TARGETS exifdump exifcopy RUNTIME DESTINATION tests)
endif()

# Every program and DLL goes in stripped of its debug information and symbols, the C++ runtime too; the build
# keeps its full copies in build/<target>/bin/ for debugging. This rule comes after every other rule.
install(CODE "
    file(GLOB_RECURSE _binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(_binary \${_binaries})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${_binary}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
")
