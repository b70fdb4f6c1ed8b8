# A module without main that lives between the page's calls: the page calls _initialize once, then
# the functions the module exports.
function(zelvor_web_module target)
    target_link_options(${target} PRIVATE -mexec-model=reactor)
endfunction()

# A doctest suite built for WebAssembly: doctest needs what WebAssembly's C library emulates of
# signals, and a stand-in for the file stream its C++ library lacks (tests/wasm/fstream). Without
# exceptions a failed REQUIRE ends the run (tests/wasm/require_ends_the_run.cpp), after saying where.
function(zelvor_doctest_for_wasm target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/wasm/require_ends_the_run.cpp)
    target_include_directories(${target} SYSTEM BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/tests/wasm)
    target_compile_definitions(${target} PRIVATE _WASI_EMULATED_SIGNAL DOCTEST_CONFIG_NO_EXCEPTIONS_BUT_WITH_ALL_ASSERTS)
    target_link_libraries(${target} PRIVATE wasi-emulated-signal)
endfunction()
