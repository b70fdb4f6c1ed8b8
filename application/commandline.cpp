/*
 * Turns the command line into either an Outcome, holding text and exit status for the caller to
 * print, or nothing, which sends the caller on to the windows. The first argument alone picks the
 * branch; later ones are the room's value or surplus. Results fill out with status 0, while
 * refusals go through one helper that fills err with status 2.
 */
#include "commandline.h"

#include "record.h"

namespace CommandLine
{

namespace
{

// The one place the options are described; the manual page says the same.
constexpr std::string_view usage = "Usage: zelvor [--room WIDTHxLENGTHxHEIGHT | --help | --version]\n";
constexpr std::string_view help =
    "The CO2 a total flooding of a room needs, and the 45 kg cylinders that supply it.\n"
    "Without an option, zelvor opens its windows.\n"
    "\n"
    "  --room WIDTHxLENGTHxHEIGHT  print the record of the room's calculation and exit;\n"
    "                              each dimension in metres, 0 to 100 in steps of 0.1,\n"
    "                              with a \".\" (for example --room 12.3x4.5x2.7)\n"
    "  --help                      print this help and exit\n"
    "  --version                   print the version and exit\n";
constexpr std::string_view version = "zelvor 1.0.0.0\n";

} // namespace

std::optional<Outcome> Run(const std::vector<std::string_view> &arguments, std::string_view decimalSeparator)
{
    // An empty first argument counts as none, since both give an empty view.
    const std::string_view option = arguments.empty() ? std::string_view() : arguments[0];
    // None, or the toolkit's own options (-platform, -display, -style...), which it reads itself.
    if (option.empty() || (option.substr(0, 1) == "-" && option.substr(0, 2) != "--")) {
        return std::nullopt;
    }
    const auto fault = [](const std::string &what) {
        return Outcome{{}, "zelvor: " + what + "\n" + std::string(usage), 2};
    };
    if (option == "--help" && arguments.size() == 1) {
        return Outcome{std::string(usage) + std::string(help), {}, 0};
    }
    if (option == "--version" && arguments.size() == 1) {
        return Outcome{std::string(version), {}, 0};
    }
    constexpr std::string_view roomOption = "--room";
    // The comparison takes seven characters, equals sign included: --room=12.3x4.5x2.7 is joined
    // and yields 12.3x4.5x2.7 below, while --rooms matches neither form and ends as an unknown
    // option.
    const bool joined = option.substr(0, roomOption.size() + 1) == "--room=";
    if (option == roomOption || joined) {
        if (!joined && arguments.size() < 2) {
            return fault("--room needs the room, as WIDTHxLENGTHxHEIGHT");
        }
        // Joined, the room sits in the first argument, so index 1 is already surplus; otherwise
        // index 1 is the room and index 2 the surplus.
        if (arguments.size() > (joined ? 1U : 2U)) {
            return fault("unexpected argument '" + std::string(arguments[joined ? 1 : 2]) + "'");
        }
        const std::string_view room = joined ? option.substr(roomOption.size() + 1) : arguments[1];
        const auto positions = Module1::ParseRoom(room, 'x');
        if (!positions) {
            return fault("'" + std::string(room)
                         + "' is not a room: give its width, length and height in metres, each 0 to 100 "
                           "in steps of 0.1, with a \".\", joined by x (for example 12.3x4.5x2.7)");
        }
        const auto [width, length, height] = *positions;
        return Outcome{Module1::Record(width, length, height, decimalSeparator), {}, 0};
    }
    // Reached only with more than one argument, because either option alone has returned above, so
    // arguments[1] exists.
    if (option == "--help" || option == "--version") {
        return fault("unexpected argument '" + std::string(arguments[1]) + "'");
    }
    if (option.substr(0, 2) == "--") {
        return fault("unknown option '" + std::string(option) + "'");
    }
    return fault("unexpected argument '" + std::string(option) + "'");
}

} // namespace CommandLine
