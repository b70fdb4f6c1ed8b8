// What a screen reader hears: the names Microsoft Active Accessibility gives the calculator's boxes
// and bars, read through the system's own accessibility objects, as a reader reads them.

#include "form3.h"
#include "user.h"

#include <doctest.h>
#include <oleacc.h>

#include <array>
#include <string>

namespace
{

// The name of a control's client object, or what went wrong in getting it.
std::string accessibleName(HWND control)
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible)))
        || accessible == nullptr) {
        return "(no accessible object)";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    accessible->Release();
    if (got != S_OK || name == nullptr) {
        return "(no name)";
    }
    const auto length = static_cast<int>(SysStringLen(name));
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, name, length, nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, length, narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
    SysFreeString(name);
    return narrow;
}

} // namespace

TEST_CASE("each box and bar of the calculator has its name for a screen reader")
{
    REQUIRE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    struct Case {
        const char *control, *name;
    };
    constexpr std::array cases{
        Case{"Text1", "Width"},
        Case{"VScroll1", "Width"},
        Case{"Text2", "Length"},
        Case{"VScroll2", "Length"},
        Case{"Text3", "Height"},
        Case{"VScroll3", "Height"},
        Case{"Text4", "Volume"},
        Case{"Text5", "Quantity of CO2 required"},
        Case{"Text6", "45 kg cylinders required"},
        Case{"Text7", "Total quantity of CO2 required"},
    };
    {
        Form3 calculator;
        calculator.Show();
        User::settle();
        for (const Case &each : cases) {
            INFO("control: ", std::string(each.control));
            CHECK(accessibleName(User::handle(calculator, each.control)) == std::string(each.name));
        }
    }
    CoUninitialize();
}
