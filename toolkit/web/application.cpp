// The application in a page: the browser runs the event loop, so run returns at once and the
// events come afterwards, through zelvor_event; End leaves the page saying so.

#include "handles.h"
#include "native.h"

#include <unordered_map>
#include <utility>

namespace
{

std::unordered_map<std::int32_t, WebToolkit::Listener> &listeners()
{
    static std::unordered_map<std::int32_t, WebToolkit::Listener> all;
    return all;
}

std::int32_t addListener(Toolkit::Window::Native &window, WebToolkit::Listener listener)
{
    static std::int32_t lastCode = 0;
    const std::int32_t code = ++lastCode;
    listeners().emplace(code, std::move(listener));
    window.listeners.push_back(code);
    return code;
}

} // namespace

// Every event the toolkit listens to comes in here, while the browser's listener runs.
extern "C" __attribute__((export_name("zelvor_event"))) std::int32_t zelvorEvent(std::int32_t code, Dom::Handle target,
                                                                                 std::int32_t detail)
{
    const auto found = listeners().find(code);
    return found != listeners().end() && found->second(target, detail) ? 1 : 0;
}

namespace WebToolkit
{

void listen(Toolkit::Window::Native &window, Dom::Handle element, std::string_view type, Listener listener)
{
    Dom::listen(element, type, addListener(window, std::move(listener)));
}

void listenKeys(Toolkit::Window::Native &window, Dom::Handle element, std::string_view names, Listener listener)
{
    Dom::listenKeys(element, names, addListener(window, std::move(listener)));
}

void repeatPress(Toolkit::Window::Native &window, Dom::Handle element, Listener listener)
{
    Dom::repeatPress(element, addListener(window, std::move(listener)));
}

void forgetListeners(const std::vector<std::int32_t> &codes)
{
    for (const std::int32_t code : codes) {
        listeners().erase(code);
    }
}

} // namespace WebToolkit

struct Toolkit::Application::Native {
};

namespace Toolkit
{

void Application::NativeDeleter::operator()(Native *native) const
{
    delete native;
}

namespace Platform
{

std::unique_ptr<Application::Native, Application::NativeDeleter> makeApplication(int &, char **)
{
    return std::unique_ptr<Application::Native, Application::NativeDeleter>(new Application::Native);
}

int run(Application::Native &)
{
    return 0;
}

void quit()
{
    Dom::end();
}

void startAgain()
{
    Dom::begin();
}

std::string decimalSeparator()
{
    // Asked at every step of a bar, for what a screen reader hears; the browser's language is the
    // page's for as long as it is open, and asking Intl costs more than the rest of a step.
    static const std::string separator = Dom::decimalSeparator();
    return separator;
}

} // namespace Platform

} // namespace Toolkit
