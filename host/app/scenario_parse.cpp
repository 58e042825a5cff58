// Reading scenario lines into steps.
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "scenario.h"
#include "scenario_tokens.h"

namespace skyvard {

namespace {

using args_t = std::vector<token>;
using parse_fn = bool (*)(const args_t& args, scenario_step& step, std::string& problem);

// Stores the problem and returns false, so a parser can end with return fail(...).
bool fail(std::string& problem, const std::string& text) {
    problem = text;
    return false;
}

// Checks the argument count, the keyword itself not counted, against [min, max]; usage is the
// expected form, e.g. "expected frames N".
bool arity(const args_t& args, std::size_t min, std::size_t max, const char* usage, std::string& problem) {
    if (args.size() >= min && args.size() <= max) return true;
    return fail(problem, std::string("expected ") + usage);
}

// A [list] token or an empty text is refused; a bare word and a quoted text are both accepted.
bool read_name(const token& t, std::string& out, std::string& problem) {
    if (t.type == token::kind::list || t.text.empty()) return fail(problem, "expected a name, not [" + t.text + "]");
    out = t.text;
    return true;
}

// Counts come only from a bare word and must not be negative; a quoted "5" is refused.
bool read_count(const token& t, long& out, std::string& problem) {
    if (t.type != token::kind::word || !parse_integer(t.text, out) || out < 0) {
        return fail(problem, "expected a count, not '" + t.text + "'");
    }
    return true;
}

// The token's kind picks the value's kind: quoted gives bytes, [list] gives numbers, a bare word
// gives one number. out.type is set before the text is parsed.
bool read_value(const token& t, scenario_value& out, std::string& problem) {
    switch (t.type) {
        case token::kind::quoted:
            out.type = scenario_value::kind::bytes;
            out.bytes = t.text;
            return true;
        case token::kind::list:
            out.type = scenario_value::kind::list;
            if (parse_list(t.text, out.list)) return true;
            return fail(problem, "expected numbers separated by commas in [" + t.text + "]");
        case token::kind::word:
            out.type = scenario_value::kind::number;
            if (parse_number(t.text, out.number)) return true;
            return fail(problem, "expected a number, [list] or \"text\", not '" + t.text + "'");
    }
    return false;
}

// On a match, index holds the word's position in the list, which callers use to index tables kept
// in the same order. With no match, the problem lists every choice, e.g. "expected on|off, not
// 'yes'".
bool pick(const token& t, std::initializer_list<const char*> words, int& index, std::string& problem) {
    index = 0;
    std::string all;
    for (const char* w : words) {
        if (t.type == token::kind::word && t.text == w) return true;
        if (!all.empty()) all += '|';
        all += w;
        ++index;
    }
    return fail(problem, "expected " + all + ", not '" + t.text + "'");
}

// int, float, double, bytes, int[N], float[N] or bytes[N]
bool read_type(const std::string& text, int& types, long& size, std::string& problem) {
    // Splits at the first '['. Without a bracket, substr(0, npos) keeps the whole text as the base
    // and size stays 0. For "int[8]": the size is 6 and the bracket at 3, so the inner text is 1
    // character from 4, "8", and the int array type is chosen.
    const std::size_t bracket = text.find('[');
    const std::string base = text.substr(0, bracket);
    size = 0;
    const bool sized = bracket != std::string::npos;
    // The ']' test comes first, so "int[" fails there before the inner length, size minus bracket
    // minus 2, could wrap.
    if (sized && (text.back() != ']' || !parse_integer(text.substr(bracket + 1, text.size() - bracket - 2), size) ||
                  size < 0)) {
        return fail(problem, "bad size in type '" + text + "'");
    }
    if (base == "int") {
        types = sized ? skvType_IntArray : skvType_Int;
    } else if (base == "float") {
        types = sized ? skvType_FloatArray : skvType_Float;
    } else if (base == "double" && !sized) {
        types = skvType_Double;
    } else if (base == "bytes") {
        types = skvType_Data;
    } else {
        return fail(problem, "expected a type int|float|double|bytes|int[N]|float[N]|bytes[N], not '" + text + "'");
    }
    return true;
}

// frames N: exactly one count of frames.
bool parse_frames(const args_t& args, scenario_step& step, std::string& problem) {
    return arity(args, 1, 1, "frames N", problem) && read_count(args[0], step.count, problem);
}

bool parse_period(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 1, 1, "period SECONDS", problem)) return false;
    // !(seconds >= 0.0) also refuses NaN, which a plain seconds < 0.0 test would let through.
    if (args[0].type != token::kind::word || !parse_number(args[0].text, step.seconds) || !(step.seconds >= 0.0)) {
        return fail(problem, "expected seconds, not '" + args[0].text + "'");
    }
    return true;
}

bool parse_replay(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    if (!arity(args, 1, 1, "replay on|off", problem) || !pick(args[0], {"on", "off"}, which, problem)) return false;
    // "on" is the first choice, so index 0 means on.
    step.flag = which == 0;
    return true;
}

bool parse_message(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 1, 2, "message NUMBER [PARAM]", problem)) return false;
    // Unlike read_count, no sign check: any integer parse_integer accepts is a message number.
    // param stays 0 when left out.
    if (args[0].type != token::kind::word || !parse_integer(args[0].text, step.count)) {
        return fail(problem, "expected a message number, not '" + args[0].text + "'");
    }
    if (args.size() == 2 && (args[1].type != token::kind::word || !parse_integer(args[1].text, step.param))) {
        return fail(problem, "expected an integer parameter, not '" + args[1].text + "'");
    }
    return true;
}

bool parse_menu(const args_t& args, scenario_step& step, std::string& problem) {
    return arity(args, 1, 1, "menu \"PATH\"", problem) && read_name(args[0], step.name, problem);
}

// The keyword table gave command_once; the sub-word picks the real kind from kinds, which is in
// the same order as the pick list.
bool parse_command(const args_t& args, scenario_step& step, std::string& problem) {
    static const char* usage = "command begin|end|once|hold|create NAME ...";
    int which = 0;
    if (!arity(args, 2, 3, usage, problem) ||
        !pick(args[0], {"begin", "end", "once", "hold", "create"}, which, problem) ||
        !read_name(args[1], step.name, problem)) {
        return false;
    }
    static const step_kind kinds[] = {step_kind::command_begin, step_kind::command_end, step_kind::command_once,
                                      step_kind::command_hold, step_kind::command_create};
    step.kind = kinds[which];
    // hold takes an optional frame count, 1 when left out; a given count of 0 is accepted.
    if (step.kind == step_kind::command_hold) {
        step.count = 1;
        return args.size() == 2 || read_count(args[2], step.count, problem);
    }
    if (step.kind == step_kind::command_create) {
        // create's optional description may be a bare word or quoted text, but not a [list].
        if (args.size() == 3 && args[2].type == token::kind::list) return fail(problem, "expected a description");
        if (args.size() == 3) step.text = args[2].text;
        return true;
    }
    // begin, end and once allow no third argument, so the 2-to-3 range is narrowed here.
    return arity(args, 2, 2, "command begin|end|once NAME", problem);
}

bool parse_dataref(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    // read_type reads args[2].text whatever the token's kind, so a quoted "int" works too.
    // step.count receives the array size, which is 0 for a type with no size.
    if (!arity(args, 3, 4, "dataref create NAME TYPE [readonly]", problem) ||
        !pick(args[0], {"create"}, which, problem) || !read_name(args[1], step.name, problem) ||
        !read_type(args[2].text, step.types, step.count, problem)) {
        return false;
    }
    // Writable unless a fourth word says readonly; "writable" may also be given outright.
    step.flag = true;
    if (args.size() == 4) {
        if (!pick(args[3], {"readonly", "writable"}, which, problem)) return false;
        step.flag = which == 1;
    }
    return true;
}

// Shared by set and write, and by expect through parse_expect; step.kind was set by
// parse_scenario_line before this runs.
bool parse_value_step(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 2, 3, "NAME VALUE [OFFSET]", problem) || !read_name(args[0], step.name, problem) ||
        !read_value(args[1], step.value, problem)) {
        return false;
    }
    // expect compares the whole value unless an offset is given, so its default is -1; set and
    // write start at 0.
    step.offset = step.kind == step_kind::expect ? -1 : 0;
    if (args.size() == 3) {
        long offset = 0;
        // Only a [list] or "text" value takes an offset.
        if (step.value.type == scenario_value::kind::number) return fail(problem, "a number takes no offset");
        if (!read_count(args[2], offset, problem)) return false;
        // The cap keeps the cast to int from changing the value.
        if (offset > 0x7fffffffL) return fail(problem, "offset too large");
        step.offset = static_cast<int>(offset);
    }
    return true;
}

bool parse_browser(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    if (!arity(args, 1, 1, "browser enabled|disabled|absent", problem) ||
        !pick(args[0], {"enabled", "disabled", "absent"}, which, problem)) {
        return false;
    }
    // In the order of the pick list above, so which indexes it directly.
    static const skv_host::browser_state states[] = {skv_host::browser_state::enabled,
                                                     skv_host::browser_state::disabled,
                                                     skv_host::browser_state::absent};
    step.browser = states[which];
    return true;
}

// Used by log, expect-log and expect-action; a bare word or a quoted text is taken, a [list] is
// not.
bool parse_text(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 1, 1, "one \"text\"", problem)) return false;
    if (args[0].type == token::kind::list) return fail(problem, "expected a \"text\"");
    step.text = args[0].text;
    return true;
}

bool parse_stop(const args_t& args, scenario_step&, std::string& problem) {
    return arity(args, 0, 0, "stop without arguments", problem);
}

// The range is checked while the value is still a long, so nothing wraps in the cast; callers pass
// INT_MIN and INT_MAX to allow any int.
bool read_int(const token& t, long low, long high, const char* what, int& out, std::string& problem) {
    long value = 0;
    if (t.type != token::kind::word || !parse_integer(t.text, value) || value < low || value > high) {
        return fail(problem, std::string("expected ") + what + ", not '" + t.text + "'");
    }
    out = static_cast<int>(value);
    return true;
}

// x is read before y; when y fails, step.x is already set, but the whole line then fails.
bool read_point(const token& x, const token& y, scenario_step& step, std::string& problem) {
    return read_int(x, INT_MIN, INT_MAX, "a coordinate", step.x, problem) &&
           read_int(y, INT_MIN, INT_MAX, "a coordinate", step.y, problem);
}

// Reads the tokens from `first` on as ints in [low, high] into step.numbers.
bool read_ints(const args_t& args, std::size_t first, long low, long high, const char* what, scenario_step& step,
               std::string& problem) {
    // Appends, so anything already in step.numbers stays in front; the callers here start with it
    // empty.
    for (std::size_t i = first; i < args.size(); ++i) {
        int value = 0;
        if (!read_int(args[i], low, high, what, value, problem)) return false;
        step.numbers.push_back(value);
    }
    return true;
}

bool parse_mouse(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    if (!arity(args, 3, 3, "mouse move|press|drag|release|right X Y", problem) ||
        !pick(args[0], {"move", "press", "drag", "release", "right"}, which, problem)) {
        return false;
    }
    // Same order as the pick list, so "right" maps to right_click.
    static const step_kind kinds[] = {step_kind::mouse_move, step_kind::mouse_press, step_kind::mouse_drag,
                                      step_kind::mouse_release, step_kind::right_click};
    step.kind = kinds[which];
    return read_point(args[1], args[2], step, problem);
}

bool parse_wheel(const args_t& args, scenario_step& step, std::string& problem) {
    // With exactly four arguments, read_ints takes two numbers, the axis and then the clicks.
    return arity(args, 4, 4, "wheel X Y AXIS CLICKS", problem) && read_point(args[0], args[1], step, problem) &&
           read_ints(args, 2, INT_MIN, INT_MAX, "an integer", step, problem);
}

// The character is a one-byte "text" or its code.
bool parse_key(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 3, 3, "key CHARACTER FLAGS VIRTUAL_KEY", problem)) return false;
    int character = 0;
    // A quoted one-byte text is taken as its unsigned byte, so bytes above 127 come out as 128 to
    // 255, not negative.
    if (args[0].type == token::kind::quoted) {
        if (args[0].text.size() != 1) return fail(problem, "expected one character in \"" + args[0].text + "\"");
        character = static_cast<unsigned char>(args[0].text[0]);
    } else if (!read_int(args[0], 0, 255, "a character", character, problem)) {
        return false;
    }
    int flags = 0;
    int virtual_key = 0;
    if (!read_int(args[1], INT_MIN, INT_MAX, "key flags", flags, problem) ||
        !read_int(args[2], 0, 255, "a virtual key from 0 to 255", virtual_key, problem)) {
        return false;
    }
    // Stored in the order character, flags, virtual key.
    step.numbers = {character, flags, virtual_key};
    return true;
}

bool parse_vr(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    if (!arity(args, 1, 1, "vr on|off", problem) || !pick(args[0], {"on", "off"}, which, problem)) return false;
    step.flag = which == 0;
    return true;
}

// Used by close and pop-out; the title goes into step.name, and unlike read_name an empty quoted
// title is taken.
bool parse_title(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 1, 1, "one \"TITLE\"", problem)) return false;
    if (args[0].type == token::kind::list) return fail(problem, "expected a \"TITLE\"");
    step.name = args[0].text;
    return true;
}

// The file name is any non-list token; no .png ending is checked here.
bool parse_screenshot(const args_t& args, scenario_step& step, std::string& problem) {
    return arity(args, 1, 1, "screenshot FILE.png", problem) && read_name(args[0], step.name, problem);
}

// args[0] is the word "window"; step.kind is set here because the keyword table gave expect.
bool parse_expect_window(const args_t& args, scenario_step& step, std::string& problem) {
    int which = 0;
    if (!arity(args, 3, 3, "expect window \"TITLE\" visible|hidden|gone", problem)) return false;
    if (args[1].type == token::kind::list) return fail(problem, "expected a \"TITLE\"");
    if (!pick(args[2], {"visible", "hidden", "gone"}, which, problem)) return false;
    // In the order of the pick list, so which indexes it directly.
    static const window_state states[] = {window_state::visible, window_state::hidden, window_state::gone};
    step.kind = step_kind::expect_window;
    step.name = args[1].text;
    step.window = states[which];
    return true;
}

// args[0] is the word "pixel". Six arguments give R, G and B, and a seventh gives a tolerance, all
// from 0 to 255.
bool parse_expect_pixel(const args_t& args, scenario_step& step, std::string& problem) {
    if (!arity(args, 6, 7, "expect pixel X Y R G B [TOLERANCE]", problem) ||
        !read_point(args[1], args[2], step, problem) ||
        !read_ints(args, 3, 0, 255, "a colour value from 0 to 255", step, problem)) {
        return false;
    }
    // A missing tolerance is appended as 0, so a pixel step always has four numbers.
    if (step.numbers.size() == 3) step.numbers.push_back(0);
    step.kind = step_kind::expect_pixel;
    return true;
}

// `expect window ...` and `expect pixel ...` check the screen; any other `expect` a dataref.
bool parse_expect(const args_t& args, scenario_step& step, std::string& problem) {
    // Only a bare word selects window or pixel, so a quoted "window" is read as a dataref name.
    if (!args.empty() && args[0].type == token::kind::word && args[0].text == "window") {
        return parse_expect_window(args, step, problem);
    }
    if (!args.empty() && args[0].type == token::kind::word && args[0].text == "pixel") {
        return parse_expect_pixel(args, step, problem);
    }
    return parse_value_step(args, step, problem);
}

// kind is the step's kind unless the parser replaces it: command, mouse and expect choose theirs
// from a sub-word.
struct keyword {
    const char* word;
    step_kind kind;
    parse_fn parse;
};

// Searched in order for the exact word; each word appears once.
const keyword keywords[] = {
    {"frames", step_kind::frames, parse_frames},
    {"period", step_kind::period, parse_period},
    {"replay", step_kind::replay, parse_replay},
    {"message", step_kind::message, parse_message},
    {"menu", step_kind::menu, parse_menu},
    {"command", step_kind::command_once, parse_command},
    {"dataref", step_kind::dataref_create, parse_dataref},
    {"set", step_kind::set, parse_value_step},
    {"write", step_kind::write, parse_value_step},
    {"expect", step_kind::expect, parse_expect},
    {"browser", step_kind::browser, parse_browser},
    {"log", step_kind::log, parse_text},
    {"expect-log", step_kind::expect_log, parse_text},
    {"expect-action", step_kind::expect_action, parse_text},
    {"stop", step_kind::stop, parse_stop},
    {"mouse", step_kind::mouse_move, parse_mouse},
    {"wheel", step_kind::wheel, parse_wheel},
    {"key", step_kind::key, parse_key},
    {"close", step_kind::close_window, parse_title},
    {"pop-out", step_kind::pop_out, parse_title},
    {"vr", step_kind::vr, parse_vr},
    {"screenshot", step_kind::screenshot, parse_screenshot},
};

}  // namespace

// A blank or comment-only line comes back ok with empty set; a tokenizer failure comes back with
// the tokenizer's problem.
line_result parse_scenario_line(const std::string& line) {
    line_result r;
    std::vector<token> tokens;
    if (!tokenize(line, tokens, r.problem)) {
        r.ok = false;
        return r;
    }
    if (tokens.empty()) {
        r.empty = true;
        return r;
    }
    for (const keyword& k : keywords) {
        // Only a bare word can name a command; a quoted first token ends as an unknown command.
        if (tokens[0].type != token::kind::word || tokens[0].text != k.word) continue;
        r.step.kind = k.kind;
        // The parser sees the arguments without the keyword; its problem gets the keyword in
        // front, e.g. "frames: expected a count, not 'x'".
        r.ok = k.parse(args_t(tokens.begin() + 1, tokens.end()), r.step, r.problem);
        if (!r.ok) r.problem = k.word + std::string(": ") + r.problem;
        return r;
    }
    r.ok = false;
    r.problem = "unknown command '" + tokens[0].text + "'";
    return r;
}

// Stops at the first bad line; out is appended to and never cleared, so steps from earlier lines
// remain in it.
bool parse_scenario(const std::string& text, const std::string& name, std::vector<scenario_step>& out,
                    std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Every line is counted, blank and comment lines too, so step.line and the line in an error
    // match the file's own numbering.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline keeps the '\r' of a CRLF file, which would otherwise become the last character
        // of the last token.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line_result r = parse_scenario_line(line);
        if (!r.ok) {
            error = name + ":" + std::to_string(number) + ": " + r.problem;
            return false;
        }
        if (r.empty) continue;
        r.step.line = number;
        out.push_back(std::move(r.step));
    }
    return true;
}

// Opened in binary so the text reaches the parser byte for byte; parse_scenario removes each
// line's '\r'.
bool load_scenario(const std::string& path, std::vector<scenario_step>& out, std::string& error) {
    std::error_code not_a_file;
    std::ifstream file(path, std::ios::binary);
    // The regular-file test refuses a directory, which can open without failing on some platforms.
    if (!file.is_open() || !std::filesystem::is_regular_file(path, not_a_file)) {
        error = "cannot read the scenario " + path;
        return false;
    }
    // Reads the whole file into memory before any line is parsed.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parse_scenario(text, path, out, error);
}

}  // namespace skyvard
