# The same sources give the same bytes, whatever the build folder, the clock or the files' dates.
#
# ZELVOR_SOURCE_DATE_EPOCH is the one date the artefacts carry: SOURCE_DATE_EPOCH (scripts/build and
# scripts/release set it to the last commit's date), else the last commit's date itself. The
# compilers, the linker, Qt's rcc and cpack read SOURCE_DATE_EPOCH from the environment; the
# archives made here are given this value.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ZELVOR_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE ZELVOR_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE not_a_checkout ERROR_QUIET)
    if(not_a_checkout)
        set(ZELVOR_SOURCE_DATE_EPOCH 0)
    endif()
endif()
# What is made with the date depends on this file, which changes only with the date.
set(ZELVOR_SOURCE_DATE_EPOCH_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${ZELVOR_SOURCE_DATE_EPOCH_FILE} CONTENT "${ZELVOR_SOURCE_DATE_EPOCH}\n")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # Debug information, __FILE__ and the build ID derived from them name files relative to the
    # source folder (the build folder's own files by their place below it), never by where they are.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
