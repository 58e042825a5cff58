// The readers that every wrapper shares: slots, optional parameters, conversions, refusals.
// A probe wrapper reads its arguments by a recipe and returns what it read.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "imgui_bindings/value_format.h"
#include "imgui_bindings/wrapper_args.h"
#include "tests/support/imgui_test_frame.h"

namespace {

using imgui_bind::Args;
using imgui_bind::FitsOneValue;
using imgui_bind::ValueKind;
using ravlo_test::BoundLuaState;

// One letter per read: T text, W as written (length and text), F float, I int, U u32,
// X texture id, B bool, 2 and 4 vectors, N index in 0..9, G float format; optional ones
// f (default 99), i (99), b (true), v (7, 8), w (5, 6, 7, 8), o text, p open flag.
// After the values comes whether the call would go ahead.
int Probe(lua_State* L) {
    // The recipe is the closure's upvalue, set by the test before the call. It names one read per
    // letter, in order.
    const char* recipe = lua_tostring(L, lua_upvalueindex(1));
    // Each read takes the next argument slot or slots, so the recipe's order decides which
    // argument each read sees. A letter not handled by the switch reads nothing.
    Args args(L);
    int pushed = 0;
    for (const char* kind = recipe; *kind != '\0'; ++kind) {
        switch (*kind) {
            // Results pushes what a read gave and returns how many values it pushed. The sum in
            // `pushed` is exactly what Probe returns to Lua.
            case 'T': pushed += args.Results(args.Text()); break;
            case 'W': {
                // W pushes the length and then that many bytes, so embedded zero bytes survive;
                // the argument "100%\0%n" comes back with length 7.
                const imgui_bind::Verbatim text = args.AsWritten();
                lua_pushnumber(L, text.length);
                lua_pushlstring(L, text.text, static_cast<size_t>(text.length));
                pushed += 2;
                break;
            }
            case 'F': pushed += args.Results(args.Float()); break;
            case 'I': pushed += args.Results(args.Int()); break;
            case 'U': pushed += args.Results(args.U32()); break;
            // The texture id goes back to Lua as a double, which holds integers exactly up to
            // 2^53, so 2^40 + 7 keeps every bit.
            case 'X': pushed += args.Results(static_cast<double>(args.TextureId())); break;
            case 'B': pushed += args.Results(args.Bool()); break;
            case '2': pushed += args.Results(args.Vec2()); break;
            case '4': pushed += args.Results(args.Vec4()); break;
            // Index(0, 10) accepts 0 to 9. A value outside that range is still returned, but the
            // call is marked refused, as in "-1 false".
            case 'N': pushed += args.Results(args.Index(0, 10)); break;
            case 'G': pushed += args.Results(args.ValueFormat(ValueKind::Float, "%.3f")); break;
            case 'f': pushed += args.Results(args.OptFloat(99.0f)); break;
            case 'i': pushed += args.Results(args.OptInt(99)); break;
            case 'b': pushed += args.Results(args.OptBool(true)); break;
            case 'v': pushed += args.Results(args.OptVec2({7.0f, 8.0f})); break;
            case 'w': pushed += args.Results(args.OptVec4({5.0f, 6.0f, 7.0f, 8.0f})); break;
            case 'o': pushed += args.Results(args.OptText()); break;
            // An absent open flag pushes nothing at all, so only the final result appears.
            case 'p': pushed += args.Results(args.OptBoolPtr()); break;
        }
    }
    // The last value is true when no read refused the call and false otherwise, as the refusal
    // cases show.
    return pushed + args.Results(args.CallAnywhere([] { return true; }));
}

struct read_case {
    const char* label;
    const char* recipe;
    const char* arguments;  // Lua source of the argument list
    // `read` must match the show() line exactly: one space between values, strings in %q form.
    const char* read;       // what the probe returned, strings quoted
};

void PrintTo(const read_case& c, std::ostream* out) { *out << c.label; }

class ImguiReaders : public testing::TestWithParam<read_case> {};

// Probe becomes the global `probe`, with the recipe as its upvalue, and the case's argument text
// is spliced into the Lua source of the call. show() renders every returned value, quoting
// strings, into one line stored in `read`.
TEST_P(ImguiReaders, ReadTheArgumentsByTheConventions) {
    BoundLuaState lua;
    lua_State* L = lua.get();
    lua_pushstring(L, GetParam().recipe);
    lua_pushcclosure(L, Probe, 1);
    lua_setglobal(L, "probe");
    ASSERT_EQ(lua.run(std::string(R"(
        local function show(...)
            local t = {}
            for i = 1, select('#', ...) do
                local v = select(i, ...)
                t[i] = type(v) == 'string' and string.format('%q', v) or tostring(v)
            end
            return table.concat(t, ' ')
        end
        read = show(probe()") + GetParam().arguments + "))"),
              "");
    // lua.run returns "" on success, so a typo in a case's argument text stops the test above
    // instead of failing this comparison.
    EXPECT_EQ(lua.eval("read"), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiReaders,
    testing::Values(
        // Texts: strings, numbers as their decimal text, everything else the empty text.
        read_case{"TextFromString", "T", "'abc'", R"("abc" true)"},
        read_case{"TextFromNumber", "TT", "10, 2.5", R"("10" "2.5" true)"},
        read_case{"TextFromNilTableOrAbsent", "TTT", "nil, {}", R"("" "" "" true)"},
        read_case{"TextFromBoolFunctionOrThread", "TTTW", "true, print, coroutine.create(print), false",
                  R"("" "" "" 0 "" true)"},
        read_case{"AsWrittenKeepsEveryByte", "W", "'100%\\0%n'", R"(7 "100%\0%n" true)"},
        read_case{"AsWrittenOfNothingIsEmpty", "W", "", R"(0 "" true)"},
        // Numbers: truncation toward zero, low 32 bits, Lua's numeric strings, else 0.
        read_case{"IntTruncatesTowardZero", "II", "2.9, -2.9", "2 -2 true"},
        read_case{"IntKeepsTheLow32Bits", "II", "4294967295, 2^31", "-1 -2147483648 true"},
        read_case{"IntOfNonFiniteOrHugeIsZero", "III", "0/0, math.huge, -2^70", "0 0 0 true"},
        read_case{"IntOfNonNumbers", "IIII", "'7', 'x', {}, true", "7 0 0 0 true"},
        read_case{"U32IsNeverNegative", "UUU", "-1, 4278255360, 2^32", "4294967295 4278255360 0 true"},
        read_case{"FloatIsSinglePrecision", "FF", "0.5, 1e300", "0.5 inf true"},
        read_case{"BoolIsLuaTruth", "BBBB", "nil, false, 0, ''", "false false true true true"},
        read_case{"AbsentBoolIsFalse", "B", "", "false true"},
        read_case{"VectorsTakeTheirSlotsPresentOrNot", "24I", "1, 2, 3, 4, 5", "1 2 3 4 5 0 0 true"},
        // Optional reads need all their slots; presence is the count, so nil is present.
        read_case{"OptionalAbsentTakesItsDefault", "fibv", "", "99 99 true 7 8 true"},
        read_case{"OptionalNilIsPresent", "fib", "nil, nil, nil", "0 0 false true"},
        read_case{"VectorWithOneNumberIsNotRead", "vI", "5", "7 8 5 true"},
        read_case{"VectorWithBothNumbersIsRead", "vI", "5, 6", "5 6 0 true"},
        read_case{"FourVectorWithThreeNumbersIsNotRead", "wf", "1, 2, 3", "5 6 7 8 1 true"},
        read_case{"RequiredAfterOptionalIsAlwaysRead", "iT", "'x'", R"(0 "" true)"},
        read_case{"OptionalTextIsNullWhenNotAText", "oooo", "'x', 5, nil, {}", R"("x" "5" nil nil true)"},
        read_case{"OptionalTextAbsentIsNull", "o", "", "nil true"},
        read_case{"OpenFlagAbsentGivesNoResult", "p", "", "true"},
        read_case{"OpenFlagNilIsPresentAndFalse", "p", "nil", "false true"},
        read_case{"OpenFlagTakesLuaTruth", "p", "1", "true true"},
        read_case{"ArgumentsAfterTheLastAreNotRead", "I", "1, 2, 3", "1 true"},
        // Refusals stop the call.
        read_case{"IndexInRange", "NN", "0, 9", "0 9 true"},
        read_case{"IndexBelowRangeRefuses", "N", "-1", "-1 false"},
        read_case{"IndexAtCountRefuses", "N", "10", "10 false"},
        read_case{"HugeIndexRefuses", "N", "2^40", "0 false"},
        read_case{"TextureIdKeeps64Bits", "X", "2^40 + 7", "1099511627783 true"},
        read_case{"TextureIdZeroRefuses", "X", "nil", "0 false"},
        // Formats for one value: a text that does not fit gives the default.
        read_case{"FittingFormatIsKept", "G", "'%.2f ft'", R"("%.2f ft" true)"},
        read_case{"StringConversionIsReplaced", "G", "'%s'", R"("%.3f" true)"},
        read_case{"MissingFormatIsReplaced", "G", "", R"("%.3f" true)"}),
    [](const testing::TestParamInfo<read_case>& info) { return info.param.label; });

// `fits` is what FitsOneValue must return for `format` with a value of `kind`.
struct format_case {
    const char* label;
    const char* format;
    ValueKind kind;
    bool fits;
};

void PrintTo(const format_case& c, std::ostream* out) { *out << c.label; }

class ImguiValueFormat : public testing::TestWithParam<format_case> {};

// Per the cases, a format fits only with exactly one conversion of the value's kind. Flags, a
// short width and a small precision pass, and %% counts as no conversion. A star, a length
// modifier, a positional index, a three-digit width and a huge precision all refuse, as do %s, %n
// and %p.
TEST_P(ImguiValueFormat, AcceptsExactlyOneConversionThatFitsTheValue) {
    EXPECT_EQ(FitsOneValue(GetParam().format, GetParam().kind), GetParam().fits) << GetParam().format;
}

// "100%%" holds only escaped percent signs, so it has no conversion and does not fit. A lone or
// trailing % is an unfinished conversion and also fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiValueFormat,
    testing::Values(format_case{"PlainFloat", "%.3f", ValueKind::Float, true},
                    format_case{"FloatWithTextAround", "alt %.0f ft", ValueKind::Float, true},
                    format_case{"FloatWithPercentSigns", "%%%5.1f%%", ValueKind::Float, true},
                    format_case{"FloatFlags", "%-+ #0'8.2e", ValueKind::Float, true},
                    format_case{"HexFloat", "%a", ValueKind::Float, true},
                    format_case{"PlainInt", "%d", ValueKind::Int, true},
                    format_case{"HexInt", "0x%08X", ValueKind::Int, true},
                    format_case{"StringConversion", "%s", ValueKind::Float, false},
                    format_case{"CountStore", "%n", ValueKind::Int, false},
                    format_case{"TwoConversions", "%d%d", ValueKind::Int, false},
                    format_case{"StarWidth", "%*d", ValueKind::Int, false},
                    format_case{"StarPrecision", "%.*f", ValueKind::Float, false},
                    format_case{"HugePrecision", "%.999999f", ValueKind::Float, false},
                    format_case{"ThreeDigitWidth", "%100d", ValueKind::Int, false},
                    format_case{"LonePercent", "%", ValueKind::Float, false},
                    format_case{"TrailingPercent", "%.1f %", ValueKind::Float, false},
                    format_case{"OnlyPercentSigns", "100%%", ValueKind::Float, false},
                    format_case{"Empty", "", ValueKind::Float, false},
                    format_case{"IntFormatForFloat", "%d", ValueKind::Float, false},
                    format_case{"FloatFormatForInt", "%.0f", ValueKind::Int, false},
                    format_case{"LongDouble", "%Lf", ValueKind::Float, false},
                    format_case{"LongInt", "%ld", ValueKind::Int, false},
                    format_case{"Positional", "%1$d", ValueKind::Int, false},
                    format_case{"Pointer", "%p", ValueKind::Int, false}),
    [](const testing::TestParamInfo<format_case>& info) { return info.param.label; });

}  // namespace
