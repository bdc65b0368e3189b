# CheckedRun.cmake - how the test scripts run a program (included by the -P scripts of the scripted tests):
# checked_run() runs one command and fails the test unless it ends with the exit code the caller states;
# run_fails() fails the test over what the last run printed. Either failure names the command, its exit code,
# its error output and what it printed, and tells a program that failed from an emulator (Wine) that could not
# start or run it.

# checked_run(<out-var> <code> [ERROR <err-var>] [WORKING_DIRECTORY <dir>] [TIMEOUT <seconds>] COMMAND <command...>)
# The command must exit with <code> (a run that is meant to fail states the code it fails with). What it printed
# goes into <out-var>, its error output into <err-var>, Windows line ends made plain in both.
function(checked_run out code)
    cmake_parse_arguments(RUN "" "ERROR;WORKING_DIRECTORY;TIMEOUT" "COMMAND" ${ARGN})
    if(NOT RUN_COMMAND OR RUN_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "checked_run: a COMMAND, and nothing but options before it (${RUN_UNPARSED_ARGUMENTS})")
    endif()
    set(options)
    if(DEFINED RUN_WORKING_DIRECTORY)
        list(APPEND options WORKING_DIRECTORY ${RUN_WORKING_DIRECTORY})
    endif()
    if(DEFINED RUN_TIMEOUT)
        list(APPEND options TIMEOUT ${RUN_TIMEOUT})
    endif()
    execute_process(COMMAND ${RUN_COMMAND} ${options} RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
    string(REPLACE "\r\n" "\n" o "${o}")
    string(REPLACE "\r\n" "\n" e "${e}")
    run_account(account "${RUN_COMMAND}" "${rc}" "${e}" "${o}")
    set_property(GLOBAL PROPERTY CHECKED_RUN_LAST "${account}")
    if(NOT rc STREQUAL code)  # the two values, compared by the names that hold them
        message(FATAL_ERROR "a run ended with exit code ${rc}, expected ${code}\n${account}")
    endif()
    set(${out} "${o}" PARENT_SCOPE)
    if(DEFINED RUN_ERROR)
        set(${RUN_ERROR} "${e}" PARENT_SCOPE)
    endif()
endfunction()

# Fails the test with `text`, followed by the account of the last checked_run.
function(run_fails text)
    get_property(account GLOBAL PROPERTY CHECKED_RUN_LAST)
    message(FATAL_ERROR "${text}\n-- the run:\n${account}")
endfunction()

# The account of one run, in `var`: the command, its exit code, its error output and what it printed. Wine writes
# its own words to the error output on lines of their own: "wine: Unhandled ..." when the program crashed (its
# report of the crash follows on the outputs), other "wine: ...", "wineserver: ..." and "wine client error: ..."
# lines, or "err:" lines (of its loader and memory, which the scripts' Wine settings leave on; a line of a thread
# that was never started has no thread number) when Wine itself could not start or run the program.
function(run_account var command rc err out)
    list(JOIN command " " shown)
    set(text "command: ${shown}\nexit code: ${rc}")
    if(NOT rc MATCHES "^-?[0-9]+$")
        string(APPEND text " (the command did not run to its end)")
    endif()
    string(REGEX MATCHALL "(^|\n)wine: Unhandled [^\n]*" crash "${err}")
    string(REGEX REPLACE "(^|\n)wine: Unhandled [^\n]*" "" rest "${err}")
    string(REGEX MATCHALL "(^|\n)(wine|wineserver|wine client error|([0-9a-f]+:)?err:[^ ]+)[: ][^\n]*" emulator "${rest}")
    foreach(kind crash emulator)
        string(REPLACE ";" "" ${kind} "${${kind}}")
        string(REGEX REPLACE "^\n" "" ${kind} "${${kind}}")
    endforeach()
    if(crash)
        string(APPEND text "\nthe program crashed under Wine:\n${crash}")
    endif()
    if(emulator)
        string(APPEND text "\nthe emulator (Wine) failed to start or run the program:\n${emulator}")
    endif()
    string(APPEND text "\nerror output:\n${err}\noutput:\n${out}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()
