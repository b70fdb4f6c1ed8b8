// The windows' frames as Windows shows them, at the scale of the screen the test runs on: the
// caption, the client size, the icons, a frame with minimise and close but no maximise, centred.

#include "forms.h"
#include "user.h"

#include <doctest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

SIZE iconSize(HICON icon)
{
    ICONINFO info{};
    REQUIRE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

} // namespace

TEST_CASE("the windows: caption, client size, icon, a frame with minimise and close but no maximise, centred")
{
    for (const std::string_view name : Forms::names) {
        INFO("name: ", std::string(name));
        const auto window = User::shown(name);
        const Toolkit::WindowDescription &described = window->description();
        const HWND handle = User::handle(*window);
        CHECK(User::text(handle) == described.caption);
        const SIZE client = User::clientSize(handle);
        CHECK(client.cx == Toolkit::pixels(described.clientWidth, User::screenDpi()));
        CHECK(client.cy == Toolkit::pixels(described.clientHeight, User::screenDpi()));

        const auto style = GetWindowLongW(handle, GWL_STYLE);
        CHECK((style & WS_CAPTION) == WS_CAPTION);
        CHECK((style & WS_SYSMENU) != 0);
        CHECK((style & WS_MINIMIZEBOX) != 0);
        CHECK((style & WS_THICKFRAME) != 0);
        CHECK((style & WS_MAXIMIZEBOX) == 0);
        CHECK(GetParent(handle) == nullptr);

        // The window's own icons, else its class's: the system shows whichever there is.
        auto big = reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_BIG, 0));
        auto small = reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_SMALL, 0));
        if (big == nullptr) {
            big = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICON));
        }
        if (small == nullptr) {
            small = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICONSM));
        }
        REQUIRE(big != nullptr);
        REQUIRE(small != nullptr);
        const SIZE bigSize = iconSize(big);
        const SIZE smallSize = iconSize(small);
        CHECK(bigSize.cx == GetSystemMetrics(SM_CXICON));
        CHECK(bigSize.cy == GetSystemMetrics(SM_CYICON));
        CHECK(smallSize.cx == GetSystemMetrics(SM_CXSMICON));
        CHECK(smallSize.cy == GetSystemMetrics(SM_CYSMICON));

        // Centred on the screen's work area, to a pixel.
        RECT frame{};
        REQUIRE(GetWindowRect(handle, &frame));
        RECT work{};
        REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        CHECK(std::abs((frame.left + frame.right) - (work.left + work.right)) <= 2);
        CHECK(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2);
    }
}
