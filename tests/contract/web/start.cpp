// In the page the suite's module is a reactor, started by the page: events come into it through
// zelvor_event while the suite runs, and must find the suite's objects as they are. (A WASI command
// would construct its globals anew for every call of an exported function.)

extern "C" int __main_void(); // wasi-libc's: main, with the arguments WASI gives

extern "C" __attribute__((export_name("zelvor_test"))) int zelvorTest()
{
    return __main_void();
}
