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
