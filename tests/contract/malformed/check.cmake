# Compiles description.cpp once well formed and once with each fault: the well-formed one must
# compile, every other must fail, with the compiler's message naming the fault.
# cmake -DCOMPILER=... -DINCLUDE=<toolkit folder> -DSOURCE=<description.cpp> [-DFLAGS=...] -P check.cmake
set(faults
    "1:duplicateControlName"
    "2:containerIsNoControl"
    "3:containerIsNotAFrame"
    "4:containerComesAfterItsControl"
    "5:focusOrderNamesNoControl"
    "6:focusOrderNamesAControlThatTakesNoFocus"
    "7:focusOrderNamesAControlTwice"
    "8:secondDefaultButton"
    "9:scriptBelongsToNoCaptionBeforeIt"
    "10:secondCancelButton"
    "11:barShownInNoTextBox")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
function(compile fault result output)
    execute_process(COMMAND ${COMPILER} ${flags} -std=c++20 -fsyntax-only -I${INCLUDE} -DFAULT=${fault} ${SOURCE}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

compile(0 code out)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the well-formed description does not compile:\n${out}")
endif()
foreach(entry IN LISTS faults)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 fault)
    list(GET entry 1 named)
    compile(${fault} code out)
    if(code EQUAL 0)
        message(FATAL_ERROR "fault ${fault} (${named}) compiles")
    endif()
    if(NOT out MATCHES "${named}")
        message(FATAL_ERROR "fault ${fault} fails, but its message does not name ${named}:\n${out}")
    endif()
    message(STATUS "fault ${fault}: refused, naming ${named}")
endforeach()
