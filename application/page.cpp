// The program's start in a web page, in place of main: the browser runs the event loop, so the
// start makes the title window and returns, and the page delivers the events from then on. The
// page calls it once the module is loaded, and again from "Start again" after End.
//
// The page's address carries the calculator's room ("#room=12.3,4.5,2.7", always with a "."):
// a link to it opens the calculator on that room after OK, and the address follows the bars.
#include "record.h"
#include "toolkit.h"
#include "windowflow.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Page
{

#define ZELVOR_IMPORT(name) __attribute__((import_module("zelvor"), import_name(name)))
// The address's fragment, without its "#".
ZELVOR_IMPORT("address_fragment") std::size_t addressFragment(char *buffer, std::size_t capacity);
// Replaces the fragment, without a new entry in the history.
ZELVOR_IMPORT("replace_fragment") void replaceFragment(const char *text, std::size_t length);
// The record of the calculation, which a printed page shows in place of the calculator.
ZELVOR_IMPORT("show_record") void showRecord(const char *text, std::size_t length);
#undef ZELVOR_IMPORT

} // namespace Page

namespace
{

constexpr std::string_view roomKey = "room=";

std::unique_ptr<WindowFlow> flow;

} // namespace

extern "C" __attribute__((export_name("zelvor_start"))) void zelvorStart()
{
    static int argc = 0;
    static char *argv[] = {nullptr};
    static Toolkit::Application application(argc, argv);
    Toolkit::Application::startAgain();
    flow.reset(); // the windows of the run before, if any
    flow = std::make_unique<WindowFlow>();
    char buffer[64];
    const std::string_view fragment(buffer, Page::addressFragment(buffer, sizeof buffer));
    // Anything else in the fragment is not ours, or not a room: the calculator starts empty.
    if (fragment.substr(0, roomKey.size()) == roomKey) {
        if (const auto room = Module1::ParseRoom(fragment.substr(roomKey.size()), ',')) {
            flow->offerRoom(*room);
        }
    }
    const auto showRecord = [](const Module1::Room &room) {
        const auto [width, length, height] = room;
        const std::string record = Module1::Record(width, length, height, Toolkit::decimalSeparator());
        Page::showRecord(record.data(), record.size());
    };
    flow->onRoomShown([showRecord](const Module1::Room &room) {
        const std::string text = std::string(roomKey) + Module1::RoomText(room, ',');
        Page::replaceFragment(text.data(), text.size());
        showRecord(room);
    });
    flow->Start();
    static_cast<void>(application.run()); // returns at once
}
