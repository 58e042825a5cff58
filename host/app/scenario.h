// A scenario: the steps a scenario file asks of the host, one per line.
// The format is described in the README (section "Scenarios").
#ifndef SKYVARD_SCENARIO_H
#define SKYVARD_SCENARIO_H

#include <string>
#include <vector>

#include "skv/host.h"

namespace skyvard {

enum class step_kind {
    frames,          // count
    period,          // seconds
    replay,          // flag
    message,         // count: the message, param
    menu,            // name: the item path
    command_begin,   // name
    command_end,     // name
    command_once,    // name
    command_hold,    // name, count: frames held
    command_create,  // name, text: description
    dataref_create,  // name, types, count: size, flag: writable
    set,             // name, value, offset
    write,           // name, value, offset
    expect,          // name, value, offset (-1: the whole value)
    browser,         // browser
    log,             // text
    expect_log,      // text
    expect_action,   // text
    stop,
    mouse_move,      // x, y
    mouse_press,     // x, y
    mouse_drag,      // x, y
    mouse_release,   // x, y
    right_click,     // x, y
    wheel,           // x, y, numbers: axis, clicks
    key,             // numbers: character, flags, virtual key
    close_window,    // name: the title
    pop_out,         // name: the title
    vr,              // flag
    screenshot,      // name: the file
    expect_window,   // name: the title, window
    expect_pixel,    // x, y, numbers: red, green, blue, tolerance
};

enum class window_state { visible, hidden, gone };

struct scenario_value {
    enum class kind { number, list, bytes };
    kind type = kind::number;
    double number = 0.0;
    std::vector<double> list;
    std::string bytes;
};

struct scenario_step {
    step_kind kind = step_kind::stop;
    int line = 0;
    std::string name;
    std::string text;
    long count = 0;
    long param = 0;
    double seconds = 0.0;
    bool flag = false;
    int types = 0;
    int offset = 0;
    scenario_value value;
    skv_host::browser_state browser = skv_host::browser_state::enabled;
    int x = 0;  // a desktop point
    int y = 0;
    std::vector<int> numbers;
    window_state window = window_state::visible;
};

struct line_result {
    bool ok = true;
    bool empty = false;  // blank or comment only
    scenario_step step;
    std::string problem;
};

line_result parse_scenario_line(const std::string& line);

// Parses a whole text; on failure names the line and the problem in `error` as
// "NAME:LINE: problem", NAME being the file name given.
bool parse_scenario(const std::string& text, const std::string& name, std::vector<scenario_step>& out,
                    std::string& error);
bool load_scenario(const std::string& path, std::vector<scenario_step>& out, std::string& error);

}  // namespace skyvard

#endif
