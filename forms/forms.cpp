/*
 * Turns a window's name into a new window of the matching class by exact, case-sensitive
 * comparison; each call builds another one, owned by the caller.
 */
#include "forms.h"

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"

namespace Forms
{

std::unique_ptr<Toolkit::Window> make(std::string_view name)
{
    if (name == "Form1") {
        return std::make_unique<Form1>();
    }
    if (name == "Form2") {
        return std::make_unique<Form2>();
    }
    if (name == "Form3") {
        return std::make_unique<Form3>();
    }
    if (name == "Form4") {
        return std::make_unique<Form4>();
    }
    return nullptr;
}

} // namespace Forms
