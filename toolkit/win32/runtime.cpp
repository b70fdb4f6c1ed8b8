// What the C++ runtime does where it cannot go on, for every program built on this toolkit.
//
// The program throws and catches nothing (it is built without exceptions): where the standard
// library would throw (memory exhausted, a string past its largest size) the program could only end.
// It ends here at once, with a line on the standard error, instead of throwing into the unwinder.
// Without these the exe would carry the library's throwing functions, its exception classes with
// their strings, the unwinder and the thread library behind it, and the demangler the default
// terminate handler uses to name an exception's type: some 200 KB, more than all the rest.
//
// A program's own objects are linked before the library is searched, so the library's definitions
// of these are never needed. Only the shipped exe has them: the test programs throw.

#include <cstdio>
#include <cstdlib>
#include <new>

namespace
{

[[noreturn]] void endWith(const char *what)
{
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

} // namespace

void *operator new(std::size_t size)
{
    if (void *memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    endWith("out of memory");
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

// The names the library's headers call where they would throw.
namespace std
{

void __throw_bad_alloc()
{
    endWith("out of memory");
}

void __throw_bad_array_new_length()
{
    endWith("array too large");
}

void __throw_bad_function_call()
{
    endWith("call of an empty function");
}

void __throw_length_error(const char *what)
{
    endWith(what);
}

void __throw_logic_error(const char *what)
{
    endWith(what);
}

void __throw_out_of_range_fmt(const char *what, ...)
{
    endWith(what);
}

} // namespace std

namespace __gnu_cxx
{

void __verbose_terminate_handler()
{
    endWith("terminate called");
}

} // namespace __gnu_cxx
