# Fails when a program needs Qt Network or Qt D-Bus at its start: those belong to the modules it
# loads when it first uses the network or a message bus.
# cmake -DREADELF=<readelf> -DPROGRAMS=<program>|<program>... -P needed_libraries.cmake
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${READELF}" --dynamic "${program}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${program}: its dynamic section cannot be read (is it built?)")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
    if(NOT needed)
        message(FATAL_ERROR "${program}: no needed libraries found in\n${dynamic}")
    endif()
    foreach(line IN LISTS needed)
        if(line MATCHES "libQt6(Network|DBus)")
            message(FATAL_ERROR "${program} needs ${CMAKE_MATCH_0} at its start: ${line}")
        endif()
    endforeach()
endforeach()
