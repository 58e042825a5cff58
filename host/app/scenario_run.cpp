/*
 * Plays a scenario's steps against the host one at a time. run_scenario hands each step to
 * run_step, which dispatches on the step's kind to helpers for frames, commands, datarefs, logs
 * and menus, and through run_screen_step to helpers for the mouse, keys, windows and screen
 * checks. Each helper returns an empty text on success or a one-line problem. run_scenario stops
 * at the first problem. The only state kept between steps is the pointer, which remembers where
 * the last mouse step left the mouse.
 */
#include "scenario_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace skyvard {

namespace {

using skv_host::browser_state;

// %.9g prints up to nine significant digits, enough to tell any two floats apart, and drops
// trailing zeros: 0.5 shows as 0.5 and 1/3 as 0.333333333.
std::string show_number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::string show_list(const std::vector<double>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : ", ") + show_number(values[i]);
    return out + "]";
}

// Wraps the text in quotes for messages. Quote and backslash get a backslash before them, and each
// byte below 0x20 is shown as \xNN, so a newline shows as \x0a. Bytes 0x7f and above pass through
// unchanged.
std::string show_bytes(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Floats carry about seven digits; the host's own doubles compare within the same margin.
bool same_number(double got, double wanted) {
    // The exact test comes first so that equal infinities match; for them the difference is NaN
    // and the margin test fails. Above magnitude 1 the margin is relative and below it is
    // absolute: wanting 1000 accepts 1000.0009 (margin 0.001), and wanting 0.5 accepts values
    // within 1e-6.
    if (got == wanted) return true;
    return std::fabs(got - wanted) <= 1e-6 * std::max(1.0, std::fabs(wanted));
}

bool dataref_exists(const std::string& name) {
    return SKVIsDataRefGood(SKVFindDataRef(name.c_str())) != 0;
}

std::string check_number(const scenario_step& s) {
    double got = 0.0;
    // A failed read here means the dataref exists but has no number form, because expect_value
    // checked existence first.
    if (!skv_host::read_number(s.name, got)) return s.name + " is not a number dataref";
    if (same_number(got, s.value.number)) return "";
    return s.name + " is " + show_number(got) + ", expected " + show_number(s.value.number);
}

std::string check_list(const scenario_step& s) {
    std::vector<double> got;
    if (!skv_host::read_array(s.name, got)) return s.name + " is not an array dataref";
    // A negative offset counts as element 0. The wanted values must fit inside what was read, so 4
    // elements read with offset 2 and 3 wanted values fail on size alone, before any value is
    // compared.
    const std::size_t first = static_cast<std::size_t>(std::max(s.offset, 0));
    const std::vector<double>& wanted = s.value.list;
    bool same = first + wanted.size() <= got.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) same = same_number(got[first + i], wanted[i]);
    if (same) return "";
    return s.name + " is " + show_list(got) + ", expected " + show_list(wanted) + " from element " +
           std::to_string(first);
}

std::string check_bytes(const scenario_step& s) {
    std::string got;
    if (!skv_host::read_bytes(s.name, got)) return s.name + " is not a byte dataref";
    const std::string& wanted = s.value.bytes;
    // A negative offset compares the whole text, so any difference in length fails. An offset
    // compares only wanted.size() bytes from that point, so extra bytes after them still match.
    // compare clips at the end: with got "abc", offset 2 and wanted "cd", it compares "c" against
    // "cd" and fails.
    const bool whole = s.offset < 0;
    const std::size_t first = whole ? 0 : static_cast<std::size_t>(s.offset);
    const bool same =
        whole ? got == wanted : first <= got.size() && got.compare(first, wanted.size(), wanted) == 0;
    if (same) return "";
    return s.name + " is " + show_bytes(got) + ", expected " + show_bytes(wanted) +
           (whole ? "" : " at byte " + std::to_string(first));
}

std::string expect_value(const scenario_step& s) {
    // Existence is checked before the type, so a missing dataref gets its own message rather than
    // a wrong-type one.
    if (!dataref_exists(s.name)) return "no dataref " + s.name;
    switch (s.value.type) {
        case scenario_value::kind::number: return check_number(s);
        case scenario_value::kind::list: return check_list(s);
        case scenario_value::kind::bytes: return check_bytes(s);
    }
    return "";
}

// As the host (`set`) or as another plug-in (`write`).
std::string store_value(const scenario_step& s) {
    if (!dataref_exists(s.name)) return "no dataref " + s.name;
    // Every kind other than set goes through the plug-in write path; run_step sends only set and
    // write here.
    const bool as_host = s.kind == step_kind::set;
    bool done = false;
    const char* what = "";
    switch (s.value.type) {
        case scenario_value::kind::number:
            done = as_host ? skv_host::set_number(s.name, s.value.number)
                           : skv_host::write_number(s.name, s.value.number);
            what = "numbers";
            break;
        case scenario_value::kind::list:
            done = as_host ? skv_host::set_array(s.name, s.value.list, s.offset)
                           : skv_host::write_array(s.name, s.value.list, s.offset);
            what = "arrays";
            break;
        case scenario_value::kind::bytes:
            done = as_host ? skv_host::set_bytes(s.name, s.value.bytes, s.offset)
                           : skv_host::write_bytes(s.name, s.value.bytes, s.offset);
            what = "bytes";
            break;
    }
    // what names the value form in the message, for example "NAME does not take arrays".
    return done ? "" : s.name + " does not take " + what;
}

std::string run_command(const scenario_step& s) {
    // Creating a command needs no lookup, so it is handled before the existence check that the
    // other command kinds need.
    if (s.kind == step_kind::command_create) {
        skv_host::create_host_command(s.name, s.text);
        return "";
    }
    if (SKVFindCommand(s.name.c_str()) == nullptr) return "no command " + s.name;
    switch (s.kind) {
        case step_kind::command_begin: skv_host::command_begin(s.name); break;
        case step_kind::command_end: skv_host::command_end(s.name); break;
        case step_kind::command_once: skv_host::command_once(s.name); break;
        // This branch is reached by command_hold. It begins the command, runs count frames, then
        // ends it; a count of zero or less ends the command right after beginning it, with no
        // frame between.
        default:
            skv_host::command_begin(s.name);
            for (long i = 0; i < s.count; ++i) skv_host::run_frame();
            skv_host::command_end(s.name);
            break;
    }
    return "";
}

std::string expect_action(const std::string& action) {
    const auto& actions = skv_host::command_actions();
    // The step passes if the text equals any recorded action, whatever its position or how often
    // it appears.
    if (std::find(actions.begin(), actions.end(), action) != actions.end()) return "";
    return "the host's action " + action + " did not run";
}

std::string no_window(const std::string& title) { return "no window " + show_bytes(title); }

std::string expect_window(const scenario_step& s) {
    // Both the found state and the wanted state index this array, so its order must match
    // window_state's enumerator values.
    static const char* const names[] = {"visible", "hidden", "gone"};
    const SKVWindowID id = skv_host::find_window(s.name);
    // A window that cannot be found counts as gone rather than as a failure, so expecting gone
    // passes.
    const window_state got =
        id == nullptr ? window_state::gone : (SKVGetWindowIsVisible(id) != 0 ? window_state::visible : window_state::hidden);
    if (got == s.window) return "";
    return "window " + show_bytes(s.name) + " is " + names[static_cast<int>(got)] + ", expected " +
           names[static_cast<int>(s.window)];
}

// "(a, b, ...)", built by appending: GCC 12 at -O3 warns falsely on "(" + text.
std::string show_ints(std::initializer_list<int> values) {
    std::string out = "(";
    for (int v : values) {
        // out.size() > 1 tells whether a value was already appended, because out starts as "(":
        // {3, 4} gives "(3, 4)".
        if (out.size() > 1) out += ", ";
        out += std::to_string(v);
    }
    out += ')';
    return out;
}

std::string expect_pixel(const scenario_step& s) {
    const std::string where = "pixel " + show_ints({s.x, s.y});
    // The bounds are checked before read_pixel, and a miss reports the screen's size.
    if (s.x < 0 || s.y < 0 || s.x >= skv_host::screen_width() || s.y >= skv_host::screen_height()) {
        return where + " is off the " + std::to_string(skv_host::screen_width()) + " x " +
               std::to_string(skv_host::screen_height()) + " screen";
    }
    const skv_host::rgba got = skv_host::read_pixel(s.x, s.y);
    // numbers holds the wanted red, green and blue followed by the tolerance; alpha is not
    // compared.
    const int wanted[3] = {s.numbers[0], s.numbers[1], s.numbers[2]};
    const int have[3] = {got.r, got.g, got.b};
    const int tolerance = s.numbers[3];
    bool close = true;
    // Each channel is tested on its own: wanted (200,100,0) with tolerance 5 accepts (204,96,3)
    // but rejects (206,100,0).
    for (int i = 0; i < 3; ++i) close = close && std::abs(have[i] - wanted[i]) <= tolerance;
    if (close) return "";
    return where + " is " + show_ints({have[0], have[1], have[2]}) + ", expected " +
           show_ints({wanted[0], wanted[1], wanted[2]}) +
           (tolerance > 0 ? " within " + std::to_string(tolerance) : "");
}

std::string run_window_step(const scenario_step& s) {
    const SKVWindowID id = skv_host::find_window(s.name);
    if (id == nullptr) return no_window(s.name);
    // Popping out works on a hidden window too; closing needs a visible one, because it goes
    // through the close box.
    if (s.kind == step_kind::pop_out) {
        skv_host::pop_out_window(id);
        return "";
    }
    if (SKVGetWindowIsVisible(id) == 0) return "window " + show_bytes(s.name) + " is hidden: no close box to click";
    skv_host::close_window(id);
    return "";
}

// Where the user's mouse is: nowhere until a step puts it somewhere.
struct pointer {
    // placed stays false until the first mouse step, so the first press always moves the mouse
    // before it acts.
    bool placed = false;
    int x = 0, y = 0;
};

// A real mouse is where it presses. Pressed at a new point, it moves there first: the window
// under it is asked for the cursor, as the host asks, and the screen is drawn once (the
// flight's clock stands), since some Dear ImGui widgets take a press only where the mouse
// already was in the frame before.
void bring_pointer(const pointer& mouse, int x, int y) {
    // A press or release at the point where the mouse already is skips the move and the redraw, so
    // a press and release at one point cost only one move.
    if (mouse.placed && mouse.x == x && mouse.y == y) return;
    skv_host::mouse_move(x, y);
    // A frame is drawn only when a screen is open; otherwise only the move is sent.
    if (skv_host::screen_open()) skv_host::draw_frame();
}

// The mouse steps; each leaves the mouse at its point.
void run_mouse_step(const scenario_step& s, pointer& mouse) {
    switch (s.kind) {
        // Move, drag and wheel go straight to the host without bring_pointer.
        case step_kind::mouse_move: skv_host::mouse_move(s.x, s.y); break;
        case step_kind::mouse_press:
            bring_pointer(mouse, s.x, s.y);
            skv_host::mouse_press(s.x, s.y);
            break;
        case step_kind::mouse_drag: skv_host::mouse_drag(s.x, s.y); break;
        case step_kind::mouse_release:
            bring_pointer(mouse, s.x, s.y);
            skv_host::mouse_release(s.x, s.y);
            break;
        case step_kind::right_click:
            bring_pointer(mouse, s.x, s.y);
            skv_host::right_click(s.x, s.y);
            break;
        case step_kind::wheel: skv_host::mouse_wheel(s.x, s.y, s.numbers[0], s.numbers[1]); break;
        // Only mouse kinds reach here, because run_screen_step filters them; returning keeps the
        // recorded point unchanged.
        default: return;
    }
    // Every mouse step, including move, drag and wheel, records its point, so a later press at
    // that point skips the extra move.
    mouse = {true, s.x, s.y};
}

// The steps of the screen: the mouse, keys, windows as the user works them, checks.
std::string run_screen_step(const scenario_step& s, pointer& mouse) {
    switch (s.kind) {
        case step_kind::mouse_move:
        case step_kind::mouse_press:
        case step_kind::mouse_drag:
        case step_kind::mouse_release:
        case step_kind::right_click:
        case step_kind::wheel: run_mouse_step(s, mouse); return "";
        case step_kind::key:
            // A key step packs its three arguments into numbers; the first and third are narrowed
            // to char.
            skv_host::key_press(static_cast<char>(s.numbers[0]), s.numbers[1], static_cast<char>(s.numbers[2]));
            return "";
        case step_kind::close_window:
        case step_kind::pop_out: return run_window_step(s);
        case step_kind::vr: skv_host::set_vr(s.flag); return "";
        case step_kind::screenshot:
            return skv_host::save_screenshot(s.name) ? "" : "cannot write the screenshot " + s.name;
        case step_kind::expect_window: return expect_window(s);
        case step_kind::expect_pixel: return expect_pixel(s);
        // Kinds that no helper handles report no problem.
        default: return "";
    }
}

// Gives the problem, or an empty text when the step went well.
std::string run_step(const scenario_step& s, pointer& mouse) {
    switch (s.kind) {
        case step_kind::frames:
            // A count of zero or less runs no frame.
            for (long i = 0; i < s.count; ++i) skv_host::run_frame();
            return "";
        case step_kind::period: skv_host::set_frame_period(static_cast<float>(s.seconds)); return "";
        case step_kind::replay: skv_host::set_replay(s.flag); return "";
        case step_kind::message:
            // count is passed as the int argument and param as a pointer-sized value carried
            // through intptr_t.
            skv_host::send_message(static_cast<int>(s.count), reinterpret_cast<void*>(static_cast<std::intptr_t>(s.param)));
            return "";
        case step_kind::menu: return skv_host::click_menu(s.name) ? "" : "no menu item " + s.name;
        case step_kind::command_begin:
        case step_kind::command_end:
        case step_kind::command_once:
        case step_kind::command_hold:
        case step_kind::command_create: return run_command(s);
        case step_kind::dataref_create:
            // A null result from create_dataref is reported as the name already being a dataref.
            if (skv_host::create_dataref(s.name, s.types, s.flag, static_cast<int>(s.count)) != nullptr) return "";
            return s.name + " is already a dataref";
        case step_kind::set:
        case step_kind::write: return store_value(s);
        case step_kind::expect: return expect_value(s);
        case step_kind::browser: skv_host::set_browser(s.browser); return "";
        case step_kind::log: SKVDebugString((s.text + "\n").c_str()); return "";
        case step_kind::expect_log:
            // The search runs over the whole log so far, so text logged by any earlier step also
            // matches.
            if (skv_host::log_text().find(s.text) != std::string::npos) return "";
            return "the host log does not hold " + show_bytes(s.text);
        case step_kind::expect_action: return expect_action(s.text);
        case step_kind::stop: skv_host::stop_plugins(); return "";
        // Every kind not listed here falls through to the screen steps.
        default: return run_screen_step(s, mouse);
    }
}

}  // namespace

bool run_scenario(const std::vector<scenario_step>& steps, const std::string& name, std::string& failure) {
    // One pointer lasts for the whole run and starts unplaced.
    pointer mouse;
    for (const scenario_step& s : steps) {
        const std::string problem = run_step(s, mouse);
        if (problem.empty()) continue;
        // s.line locates the failing step in the scenario; failure is left untouched when every
        // step passes.
        failure = name + ":" + std::to_string(s.line) + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace skyvard
