/*
 * Turns the argument list into an Options value, or throws a UsageError with a message fit to
 * print. parse_command_line handles the plain switches itself and looks up options that take a
 * value in a table of setters, which convert and range-check the text through parse_number and its
 * helpers. Rules that concern several options, or empty names, are applied once the whole list has
 * been read. The help and version texts are also kept here.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <type_traits>

namespace app {

namespace {

// Above this a headless run would spend its time on frames no display shows.
constexpr double max_fps = 1000;

// Limits print as a reader would write them: "1", not "1.000000".
template <class Number>
std::string limit_text(Number limit) {
    // A stream drops trailing zeros, where std::to_string would print six decimals: 0.25 gives
    // "0.25" and 1000.0 gives "1000".
    std::ostringstream text;
    text << limit;
    return text.str();
}

// Refuses what would hang or mislead a run: text that is not a whole number,
// not-a-number, infinities and values outside [min, max]. The message quotes
// the value as the user wrote it.
template <class Number>
Number parse_number(const std::string& option, const std::string& text, Number min,
                    std::optional<Number> max = std::nullopt) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces, takes no plus sign and ignores the locale. It stops at
    // the first character that doesn't fit, so "12abc" leaves stop short of end, and empty text
    // comes back as an error. For an unsigned type a minus sign doesn't fit either, so "-1" fails
    // as a seed.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    bool finite = true;
    // from_chars accepts "nan" and "inf" for floating types. A NaN would slip through the range
    // test, since every ordered comparison with it is false, and an infinity would pass where
    // there is no max. Integer types have no such values, hence the compile-time branch.
    if constexpr (std::is_floating_point_v<Number>) finite = std::isfinite(value);
    // The conversion error is tested first; it also covers numbers too large for the type, such as
    // 3000000000 for an int. Both limits are inclusive, and max is looked at only when one was
    // given.
    if (error != std::errc{} || stop != end || !finite || value < min || (max && value > *max)) {
        std::string range = max ? "from " + limit_text(min) + " to " + limit_text(*max)
                                : "of at least " + limit_text(min);
        throw UsageError(option + " needs a number " + range + ", not '" + text + "'");
    }
    return value;
}

// Splits at the first "x", so "1280x720x2" leaves "720x2" as the height, which parse_number
// refuses, as it does the empty side of "1280x". Each side must be at least 16.
void parse_size(const std::string& text, Options& options) {
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--size needs WIDTHxHEIGHT, such as 1280x720, not '" + text + "'");
    options.width = parse_number<int>("--size", text.substr(0, x), 16);
    options.height = parse_number<int>("--size", text.substr(x + 1), 16);
    // Lets a caller tell a requested 1280x720 from the default of the same size.
    options.size_given = true;
}

void parse_render_scale(const std::string& text, Options& options) {
    if (text == "auto") {
        // An explicit auto still fills the optional, so it differs from leaving the option out,
        // which leaves the choice to the saved setting.
        options.render_scale = RenderScale{true, 1};
        return;
    }
    try {
        options.render_scale =
            RenderScale{false, parse_number<float>("--render-scale", text, 0.25f, 1.0f)};
    } catch (const UsageError&) {
        // Replaces parse_number's message, which knows only the numeric range and would not
        // mention auto.
        throw UsageError("--render-scale needs auto or a number from 0.25 to 1, not '" + text +
                         "'");
    }
}

using Setter = std::function<void(Options&, const std::string&)>;

// Maps an option's name to the function that stores its value. The table is built on the first
// call and shared afterwards. An option added here is accepted both as "--name value" and as
// "--name=value" with no change to the parsing loop. Setters assign, so when an option is repeated
// the last value wins.
const std::map<std::string, Setter>& options_with_values() {
    static const std::map<std::string, Setter> setters = {
        {"--scene", [](Options& o, const std::string& v) { o.scene = v; }},
        {"--level",
         [](Options& o, const std::string& v) { o.level = parse_number<int>("--level", v, 1); }},
        {"--progress",
         [](Options& o, const std::string& v) {
             // Zero is allowed here, unlike for --level, which starts at 1.
             o.progress = parse_number<int>("--progress", v, 0);
         }},
        {"--aircraft",
         [](Options& o, const std::string& v) {
             // Only the lower limit is checked, because the number of aircraft is not known while
             // parsing.
             o.aircraft = parse_number<int>("--aircraft", v, 0);
         }},
        {"--seconds",
         [](Options& o, const std::string& v) {
             // Zero seconds is accepted; negative times are not.
             o.seconds = parse_number<double>("--seconds", v, 0.0);
         }},
        {"--fps",
         [](Options& o, const std::string& v) {
             // The lower limit of 1 keeps a frame's length, 1 / fps, finite and at most one
             // second.
             o.fps = parse_number<double>("--fps", v, 1.0, max_fps);
         }},
        {"--seed", [](Options& o,
                      const std::string& v) { o.seed = parse_number<unsigned>("--seed", v, 0u); }},
        {"--prefs", [](Options& o, const std::string& v) { o.prefs_dir = v; }},
        {"--data", [](Options& o, const std::string& v) { o.data_dir = v; }},
        {"--dump-scene", [](Options& o, const std::string& v) { o.dump_scene = v; }},
        {"--screenshot", [](Options& o, const std::string& v) { o.screenshot = v; }},
        {"--frames",
         [](Options& o, const std::string& v) { o.frames = parse_number<int>("--frames", v, 1); }},
        {"--size", [](Options& o, const std::string& v) { parse_size(v, o); }},
        {"--record", [](Options& o, const std::string& v) { o.record = v; }},
        {"--replay", [](Options& o, const std::string& v) { o.replay = v; }},
        {"--render-scale", [](Options& o, const std::string& v) { parse_render_scale(v, o); }},
        {"--picture", [](Options& o, const std::string& v) { o.picture = v; }},
    };
    return setters;
}

} // namespace

Options parse_command_line(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A copy, because the name may be cut at the "=" below while arguments[i] stays whole for
        // the error message.
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Only arguments that start with "--" are split, and only at the first "=": "--data=a=b"
        // gives the name "--data" and the value "a=b". The value must be taken before name is
        // overwritten.
        if (std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // Help only sets a flag and parsing goes on, so a bad option elsewhere on the line still
        // throws.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--headless" && !value) {
            // Switches take no value. With one attached, as in "--headless=1", this test and the
            // ones like it fail, the table has no such name, and the argument ends up as an
            // unknown option.
            options.headless = true;
        } else if (name == "--autopilot" && !value) {
            options.autopilot = true;
        } else if (name == "--offline" && !value) {
            options.offline = true;
        } else if (name == "--saves" && !value) {
            options.saves = true;
        } else if (name == "--check-data" && !value) {
            options.check_data = true;
        } else if (name == "--verbose" && !value) {
            options.verbose = true;
        } else if (name == "--version" && !value) {
            options.version = true;
        } else if (auto setter = options_with_values().find(name);
                   setter != options_with_values().end()) {
            // A value given with "=" is used even when empty, so "--data=" does not swallow the
            // next argument.
            if (!value) {
                if (i + 1 >= arguments.size()) throw UsageError(name + " needs a value");
                // Advancing i keeps the loop from reading the value as an option. The next
                // argument is taken whatever it looks like: "--scene --headless" asks for a scene
                // named "--headless", and "--seconds -5" reaches the range check.
                value = arguments[++i];
            }
            setter->second(options, *value);
        } else {
            throw UsageError("unknown option '" + arguments[i] + "' (try --help)");
        }
    }
    // The checks from here on wait until the loop is done, so they hold in whatever order the
    // options came. An empty name can arrive as "--screenshot=" or as an empty quoted argument.
    if (options.screenshot && options.screenshot->empty())
        throw UsageError("--screenshot needs a file name");
    if (options.picture && options.picture->empty())
        throw UsageError("--picture needs a file name");
    // Tests presence alone, so --record together with --screenshot is refused whichever came
    // first.
    if (options.record && (options.headless || options.screenshot))
        throw UsageError("--record records window play: leave out --headless and --screenshot");
    // An empty folder would put saves wherever the game happens to be started.
    if (options.prefs_dir && options.prefs_dir->empty())
        throw UsageError("--prefs needs a folder name");
    return options;
}

std::string version_text() {
    // The std::string comes first so that + joins text; two string literals can't be added.
    return std::string("stormwing ") + STORMWING_VERSION;
}

const char* usage_text() {
    // A raw string, printed as laid out here: the text starts right after the opening parenthesis
    // to avoid a blank first line, and it must not contain a closing parenthesis followed directly
    // by a double quote. Limits and defaults are repeated by hand, such as 1 to 1000 for --fps and
    // 0.25 to 1 for --render-scale, so a change to the parsing or to Options needs the same change
    // here.
    return R"(Stormwing: arcade air combat.

usage: stormwing [--headless] [--scene NAME] [--level N] [--progress N] [--aircraft I]
                 [--autopilot] [--seconds S] [--fps F] [--seed N] [--prefs DIR] [--data DIR]
                 [--screenshot FILE.png --frames N --size WxH] [--offline] [--dump-scene NAME]
                 [--verbose]
                 [--record FILE] [--replay FILE] [--render-scale S|auto]
       stormwing --saves [--prefs DIR]
       stormwing --check-data [--data DIR]
       stormwing --picture FILE.png [--aircraft I] [--size WxH]
       stormwing --version

With no options the game opens in a window (1280x720, resizable) on the hangar,
the scene "Menu": the aircraft, the levels, the settings and Play. --scene,
--level, --progress, --aircraft and --autopilot start a mission instead, from the
player's saves: the highest level open, flown in the highest aircraft owned (a
first run starts level 1 and its tutorial).
Saves live in $XDG_DATA_HOME/stormwing (default ~/.local/share/stormwing).
Without a display it says so and exits with status 1.

  --headless            run without a window, sound or drawing; print one JSON line at
                        the end: scene, outcome, reason, kills, score, sim_seconds,
                        frames, wall_ms and the player's alive, position, speed and
                        max_height (above the spawn point)
  --scene NAME          play this scene (data/scenes/NAME.json) instead of the level's own;
                        "Menu" is the hangar
  --level N             the level to fly (default: the progress)
  --progress N          the progress the mission starts from (default: the saved one;
                        1 runs the tutorial); --level and --progress make a trial run,
                        which reads the saves and never writes them (unless --prefs)
  --aircraft I          fly aircraft I of data/catalogue.json (default: the highest owned)
  --autopilot           take off, fight the registered enemies with the gun and rockets
                        (or fly a circuit while there are none), through the player's
                        controls and HUD buttons
  --seconds S           stop after S seconds of game time (headless default 10)
  --fps F               frames per second of a headless run or screenshot, 1 to 1000
                        (default 60)
  --seed N              seed of the random numbers
  --prefs DIR           keep saved progress in DIR instead of the player's own
  --data DIR            read scenes and templates from DIR instead of data/
  --offline             behave as if the device had no network
  --dump-scene NAME     print the scene as loaded, with every field value, and exit
  --saves               print the saved values as one JSON object and exit; a damaged
                        store is said on stderr and what its backup holds is printed
  --check-data          load every scene, template, mesh recipe and the catalogue of the
                        data folder, print one line per problem and exit (2 on any)
  --screenshot FILE.png render offscreen, write the picture after N frames and exit; NAME
                        is a data scene or "Render test" (default), "UI test", "Ad test"
  --frames N            frames to run before the screenshot (default 1)
  --size WxH            window or screenshot size (default 1280x720)
  --verbose             let the sound, display and GL libraries print their own messages
  --record FILE         in the window, write every touch, key and tilt with its time to
                        FILE when the window closes (the format is in the README)
  --replay FILE         feed the touches, keys and tilt of a recording in at their times,
                        in a window, a headless run or a screenshot, at any --fps
  --render-scale S|auto draw the 3D view at S (0.25 to 1) of the window's resolution, the
                        HUD always at full; auto lowers it in steps while frames run
                        slower than 60 a second and raises it again when there is room
                        (default: the saved RenderScale setting, else 1)
  --picture FILE.png    draw aircraft I's picture, as the hangar shows it, over a clear
                        background into FILE.png (default --aircraft 0, 256x256) and exit
  --version             print the version and exit
  --help                show this text

In the window: the mouse works the on-screen controls as a finger.
  W / S                 push the nose down / pull it up   (gamepad: left stick)
  A / D                 bank left / right                 (gamepad: left stick)
  R / F                 throttle up / down                (gamepad: right / left trigger)
  arrow keys            roll left / right, loop up / down (gamepad: d-pad)
  Space                 the gun, while held               (gamepad: A)
  Enter                 a rocket at the locked target     (gamepad: B)
  C                     look back, while held             (gamepad: Y)
  Left Shift            afterburner on / off              (gamepad: X)
  G                     landing gear up / down            (gamepad: left shoulder)
  Esc                   pause and go on                   (gamepad: Start)
  closing the window    quits

Exit status: 0 when the run completed, 1 when no window or offscreen picture can be
made, 2 for bad arguments or bad data; the message is one line on stderr.
)";
}

} // namespace app
