#pragma once

// The native windows behind the contract, for tests that drive them with real input.

#include "toolkit.h"

#include <windows.h>

#include <string_view>

namespace Win32Toolkit
{

// The top-level window.
[[nodiscard]] HWND windowHandle(const Toolkit::Window &window);

// A control by its name in the window's description; nullptr for an unknown name.
[[nodiscard]] HWND controlHandle(const Toolkit::Window &window, std::string_view name);

// Dispatches every message waiting in the thread's queue exactly as Application::run does (keyboard
// navigation, default buttons and all), then returns: for tests, which cannot sit in run.
void processPendingMessages();

} // namespace Win32Toolkit
