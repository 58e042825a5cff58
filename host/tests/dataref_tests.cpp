/*
 * Tests the host's dataref calls from the plug-in side. They cover float accessors registered by a
 * plug-in, storage created by the host through skv_host, and the built-in sim datarefs. Plug-in
 * calls (SKV functions) and host calls (skv_host read, write and set) meet on the same names. The
 * tests expect write_number to respect a dataref's writable flag, while set_number changes even a
 * read-only one. Accessors log into the shared test_host::events list, so tests clear it after
 * start-up before comparing. g_value is a namespace-level global, so tests zero it before use.
 */
#include <vector>

#include "test_host.h"

namespace {

using test_host::events;

// Only gives these tests their own suite name; setup and teardown are test_host::fixture's.
class datarefs : public test_host::fixture {};

// A plug-in's float dataref: its accessors note who the host says is calling.
float g_value = 0.0f;
// Logs the calling plug-in's ID and the refcon read as a C string. A test can then check which
// plug-in the host was acting as and which of the two refcons it passed.
float read_value(void* ref) {
    events.push_back("read as " + std::to_string(SKVGetMyID()) + " ref " + static_cast<const char*>(ref));
    return g_value;
}
// Logs the same way for writes; g_value changes only when the host actually calls this.
void write_value(void* ref, float value) {
    events.push_back("write as " + std::to_string(SKVGetMyID()) + " ref " + static_cast<const char*>(ref));
    g_value = value;
}

// Registers float accessors only, leaving every other accessor slot null. The distinct refcons "r"
// and "w" show in events which one each call received. writable goes straight through, so 0 makes
// the dataref read-only. Registering again while the name is live returns nullptr.
SKVDataRef register_value(int writable) {
    return SKVRegisterDataAccessor("plugin/value", skvType_Float, writable, nullptr, nullptr, read_value,
                                   write_value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, const_cast<char*>("r"), const_cast<char*>("w"));
}

TEST_F(datarefs, accessors_run_as_their_owner) {
    // g_value outlives each test, so it is zeroed before the owner's accessors can see a stale
    // value.
    g_value = 0.0f;
    // Registering inside slot 0's start hook runs it as that plug-in, which makes that plug-in the
    // dataref's owner.
    test_host::slots[0].on_start = [] { register_value(1); };
    const SKVPluginID owner = test_host::add<0>();
    skv_host::start_plugins();
    // Drops whatever start-up logged, so only the write and read below are compared.
    events.clear();
    // 2.5 is exact as a float, so the double read back compares equal after the float round trip.
    EXPECT_TRUE(skv_host::write_number("plugin/value", 2.5));
    double read = 0.0;
    EXPECT_TRUE(skv_host::read_number("plugin/value", read));
    EXPECT_EQ(read, 2.5);
    const std::string as = " as " + std::to_string(owner);
    // Both calls report the owner's ID even though the host made them, and each received its own
    // refcon.
    EXPECT_EQ(events, (std::vector<std::string>{"write" + as + " ref w", "read" + as + " ref r"}));
    EXPECT_EQ(SKVGetDataRefTypes(SKVFindDataRef("plugin/value")), skvType_Float);
}

TEST_F(datarefs, read_only_ignores_writes_from_others_but_not_from_its_owner) {
    g_value = 0.0f;
    SKVDataRef ref = nullptr;
    // Captures ref by reference; the lambda runs during start_plugins, and ref holds the handle
    // afterwards.
    test_host::slots[0].on_start = [&] {
        ref = register_value(0);
        // The owner writing its own read-only dataref is expected to reach write_value.
        SKVSetDataf(ref, 1.0f);
    };
    test_host::add<0>();
    skv_host::start_plugins();
    EXPECT_EQ(g_value, 1.0f);
    // A host write_number honours the read-only flag and is dropped.
    skv_host::write_number("plugin/value", 7.0);
    EXPECT_EQ(g_value, 1.0f);
    // set_number goes through regardless of the writable flag.
    EXPECT_TRUE(skv_host::set_number("plugin/value", 3.0));
    EXPECT_EQ(g_value, 3.0f);

    // Host-created storage follows the same rule. The dropped write leaves the initial 0, and only
    // set_number changes it.
    skv_host::create_dataref("host/fixed", skvType_Int, false);
    skv_host::write_number("host/fixed", 4);
    double value = -1;
    skv_host::read_number("host/fixed", value);
    EXPECT_EQ(value, 0);
    skv_host::set_number("host/fixed", 4);
    skv_host::read_number("host/fixed", value);
    EXPECT_EQ(value, 4);
}

TEST_F(datarefs, unknown_and_unregistered_names) {
    EXPECT_EQ(SKVFindDataRef("no/such"), nullptr);
    EXPECT_EQ(SKVIsDataRefGood(nullptr), 0);
    int not_a_dataref = 0;
    // A pointer to unrelated memory must be judged not good, just as null is.
    EXPECT_EQ(SKVIsDataRefGood(&not_a_dataref), 0);
    SKVDataRef ref = register_value(1);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(register_value(1), nullptr);  // taken
    // Unregistering keeps the name-to-handle entry. Lookups still return the handle, but it
    // reports not good and reads give 0.
    SKVUnregisterDataAccessor(ref);
    EXPECT_EQ(SKVFindDataRef("plugin/value"), ref);  // known, no longer good
    EXPECT_EQ(SKVIsDataRefGood(ref), 0);
    EXPECT_EQ(SKVGetDataf(ref), 0.0f);
    // Reusing the handle keeps handles that other code looked up earlier pointing at the live
    // dataref.
    EXPECT_EQ(register_value(1), ref);  // the name comes back under the same handle
    EXPECT_EQ(SKVIsDataRefGood(ref), 1);
}

// One SKVGetDatavf call: offset and max go in, and expected is the count it should return.
struct array_read_case {
    int offset;
    int max;
    int expected;
};

TEST_F(datarefs, array_reads_and_writes_are_bounded_by_the_host) {
    // Declares both array types over one four-element store, so float and int calls see the same
    // values.
    SKVDataRef ref = skv_host::create_dataref("host/array", skvType_FloatArray | skvType_IntArray, true, 4);
    const float values[] = {1, 2, 3, 4, 5, 6};
    SKVSetDatavf(ref, values, 0, 6);  // only 4 fit
    // A null buffer asks only for the length.
    EXPECT_EQ(SKVGetDatavf(ref, nullptr, 0, 0), 4);
    EXPECT_EQ(SKVGetDatavi(ref, nullptr, 0, 0), 4);
    // An in-range offset returns min(max, 4 - offset), so {1, 2} gives 2 and {3, 5} gives 1. An
    // offset at or past the end, a negative offset, or max 0 gives 0.
    const array_read_case cases[] = {{0, 10, 4}, {1, 2, 2}, {3, 5, 1}, {4, 1, 0}, {-1, 2, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        float out[8] = {};
        EXPECT_EQ(SKVGetDatavf(ref, out, c.offset, c.max), c.expected) << c.offset << "," << c.max;
        // Only the first copied element is compared, against the source value at the same offset.
        if (c.expected > 0) {
            EXPECT_EQ(out[0], values[c.offset]);
        }
    }
    const int ints[] = {9, 9, 9};
    // Offset 2 with three values writes slots 2 and 3 only. The write at offset 4 changes nothing,
    // so the doubles read back are {1, 2, 9, 9}.
    SKVSetDatavi(ref, ints, 2, 3);  // 2 fit
    SKVSetDatavi(ref, ints, 4, 1);  // past the end
    std::vector<double> all;
    ASSERT_TRUE(skv_host::read_array("host/array", all));
    EXPECT_EQ(all, (std::vector<double>{1, 2, 9, 9}));
}

TEST_F(datarefs, byte_data_grows_up_to_its_limit) {
    // Byte data starts empty and grows with writes, up to 6 bytes.
    SKVDataRef ref = skv_host::create_dataref("host/bytes", skvType_Data, true, 6);
    EXPECT_EQ(SKVGetDatab(ref, nullptr, 0, 0), 0);
    // Writing 3 bytes at offset 2 grows the data to 5 bytes and fills the gap with zeros.
    SKVSetDatab(ref, "abc", 2, 3);
    std::string bytes;
    ASSERT_TRUE(skv_host::read_bytes("host/bytes", bytes));
    EXPECT_EQ(bytes, std::string("\0\0abc", 5));
    SKVSetDatab(ref, "xyz", 4, 3);  // cut at 6 bytes
    skv_host::read_bytes("host/bytes", bytes);
    // Offset 4 plus 3 would end at 7, so only x and y land, overwriting c.
    EXPECT_EQ(bytes, std::string("\0\0abxy", 6));
    char out[4] = {};
    // Asking for 4 bytes from offset 3 of 6 gives the 3 left: b, x, y.
    EXPECT_EQ(SKVGetDatab(ref, out, 3, 4), 3);
    EXPECT_EQ(std::string(out, 3), "bxy");
}

// Host storage answers only calls of its declared type. Int and double calls on a float dataref
// change nothing and read 0. A taken name cannot be created again, even with another type.
TEST_F(datarefs, host_storage_answers_only_its_types) {
    SKVDataRef ref = skv_host::create_dataref("host/float", skvType_Float, true);
    SKVSetDataf(ref, 2.75f);
    SKVSetDatai(ref, 9);  // not an int dataref
    EXPECT_EQ(SKVGetDataf(ref), 2.75f);
    EXPECT_EQ(SKVGetDatai(ref), 0);
    EXPECT_EQ(SKVGetDatad(ref), 0.0);
    EXPECT_EQ(skv_host::create_dataref("host/float", skvType_Int, true), nullptr);
}

TEST_F(datarefs, built_in_datarefs) {
    const struct {
        const char* name;
        int types;
    } builtins[] = {{"sim/time/total_running_time_sec", skvType_Float},
                    {"sim/network/misc/network_time_sec", skvType_Float},
                    {"sim/time/is_in_replay", skvType_Int},
                    {"sim/operation/misc/frame_rate_period", skvType_Float}};
    // Each built-in exists from start-up with exactly one type.
    for (const auto& b : builtins) EXPECT_EQ(SKVGetDataRefTypes(SKVFindDataRef(b.name)), b.types) << b.name;
    // The frame period starts at 1/60 s.
    EXPECT_FLOAT_EQ(SKVGetDataf(SKVFindDataRef("sim/operation/misc/frame_rate_period")), 1.0f / 60.0f);
    // The replay flag comes from the host side; plug-ins read it.
    skv_host::set_replay(true);
    EXPECT_EQ(SKVGetDatai(SKVFindDataRef("sim/time/is_in_replay")), 1);
    skv_host::write_number("sim/time/is_in_replay", 0);  // read-only for plug-ins
    EXPECT_EQ(SKVGetDatai(SKVFindDataRef("sim/time/is_in_replay")), 1);
}

// Plug-ins look the clock up once per process: a handle taken before a reset must still
// name the host's dataref after it, with the value set back to its start.
double read_builtin(SKVDataRef ref) {
    // Picks the int getter when the types include int, and the float getter otherwise. The host
    // answers only a dataref's own type, so the other getter would read 0.
    return (SKVGetDataRefTypes(ref) & skvType_Int) != 0 ? SKVGetDatai(ref) : SKVGetDataf(ref);
}

TEST_F(datarefs, built_in_handles_survive_a_reset_with_their_values_set_back) {
    const struct {
        const char* name;
        double before_reset;
        double after_reset;
    } builtins[] = {{"sim/time/total_running_time_sec", 0.5, 0.0},
                    {"sim/network/misc/network_time_sec", 0.5, 0.0},
                    {"sim/time/is_in_replay", 1.0, 0.0},
                    {"sim/operation/misc/frame_rate_period", 0.5, 1.0f / 60.0f}};
    // Moves every built-in off its start value: one 0.5 s frame sets both clocks to 0.5, and
    // replay is on.
    skv_host::set_frame_period(0.5f);
    skv_host::set_replay(true);
    skv_host::run_frame();
    // A dataref that is not built in, used to show that reset drops it.
    skv_host::create_dataref("host/extra", skvType_Float, true);
    std::vector<SKVDataRef> handles;
    for (const auto& b : builtins) {
        handles.push_back(SKVFindDataRef(b.name));
        EXPECT_FLOAT_EQ(read_builtin(handles.back()), b.before_reset) << b.name;
    }

    skv_host::reset();

    for (size_t i = 0; i < handles.size(); ++i) {
        const auto& b = builtins[i];
        // Each built-in keeps its handle and stays good. Its value is back at the start: clocks 0,
        // replay 0, period 1/60.
        EXPECT_EQ(SKVFindDataRef(b.name), handles[i]) << b.name;
        EXPECT_EQ(SKVIsDataRefGood(handles[i]), 1) << b.name;
        EXPECT_FLOAT_EQ(read_builtin(handles[i]), b.after_reset) << b.name;
    }
    EXPECT_EQ(SKVFindDataRef("host/extra"), nullptr);  // everything else is forgotten
    skv_host::run_frame();  // the host's own clock advances the same record
    // One frame at the restored default period moves the clock to 1/60 s, seen through a handle
    // taken before the reset.
    EXPECT_FLOAT_EQ(SKVGetDataf(handles[0]), 1.0f / 60.0f);
}

}  // namespace
