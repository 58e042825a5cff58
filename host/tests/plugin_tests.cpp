/*
 * Tests the host's plug-in lifecycle and services. Each test registers plug-ins with
 * test_host::add, whose scripted hooks append to events, or loads a real library. It then drives
 * the host with start_plugins, send_message and stop_plugins. Events and the log are compared as
 * whole lists or strings, so any change of order or wording fails.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "test_host.h"

namespace {

using test_host::events;

class plugins : public test_host::fixture {};

// ptr carries the old block in and the host's result out.
struct alloc_request {
    void* user_data;
    void* ptr;
    std::uint64_t old_size;
    std::uint64_t new_size;
};

// Follows the Lua allocator convention: a null block allocates, a new size reallocates keeping the
// contents, and size 0 frees and yields null.
void* host_alloc(void* block, std::uint64_t old_size, std::uint64_t new_size) {
    alloc_request request{nullptr, block, old_size, new_size};
    SKVSendMessageToPlugin(SKV_HOST_PLUGIN_ID, SKV_MSG_HOST_LUA_ALLOC, &request);
    return request.ptr;
}

TEST_F(plugins, host_serves_lua_allocations) {
    auto* block = static_cast<char*>(host_alloc(nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "0123456789abcdef", 16);
    block = static_cast<char*>(host_alloc(block, 16, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 16), "0123456789abcdef");
    EXPECT_EQ(host_alloc(block, 4096, 0), nullptr);
}

TEST_F(plugins, start_then_enable_then_messages_then_stop_newest_first) {
    const SKVPluginID first = test_host::add<0>("/a/plugins/first/64/first.svp");
    const SKVPluginID second = test_host::add<1>();
    // IDs are handed out from 1 in order of adding; the events below show 0 as the sender when the
    // host sends.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(skv_host::start_plugins());
    skv_host::send_message(SKV_MSG_AIRPORT_LOADED, nullptr);
    skv_host::stop_plugins();
    skv_host::send_message(SKV_MSG_PLANE_UNLOADED, nullptr);  // nobody is enabled now
    // Start and enable run oldest first, while stop runs newest first and disables each plug-in
    // before stopping it; SKV_MSG_AIRPORT_LOADED shows as 103.
    EXPECT_EQ(events, (std::vector<std::string>{"first start as 1", "second start as 2", "first enable",
                                                "second enable", "first message 103 from 0 as 1",
                                                "second message 103 from 0 as 2", "second disable",
                                                "second stop", "first disable", "first stop"}));
    char name[256], path[512], signature[256], description[256];
    SKVGetPluginInfo(first, name, path, signature, description);
    EXPECT_STREQ(name, "first");
    EXPECT_STREQ(path, "/a/plugins/first/64/first.svp");
    EXPECT_STREQ(signature, "tests.first");
    EXPECT_STREQ(description, "A test plug-in.");
    EXPECT_EQ(SKVFindPluginBySignature("tests.second"), second);
    EXPECT_EQ(SKVFindPluginBySignature("tests.none"), SKV_NO_PLUGIN_ID);
}

TEST_F(plugins, message_between_plugins_names_the_sender) {
    // Slot 0 forwards message 1 to the second plug-in, so the second event must name plug-in 1 as
    // sender, not 0.
    test_host::slots[0].on_message = [](int, int message, void*) {
        if (message == 1) SKVSendMessageToPlugin(SKVFindPluginBySignature("tests.second"), 2, nullptr);
    };
    test_host::add<0>();
    test_host::add<1>();
    skv_host::start_plugins();
    // Drops the start and enable events so only the message chain is compared.
    events.clear();
    SKVSendMessageToPlugin(1, 1, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"first message 1 from 0 as 1", "second message 2 from 1 as 2"}));
}

// One browser state and what the host must then report: whether the signature resolves, the
// enabled flag, and which names reach the browser.
struct browser_case {
    const char* name;
    skv_host::browser_state state;
    bool found;
    int enabled;
    std::vector<std::string> received;
};

void PrintTo(const browser_case& c, std::ostream* os) { *os << c.name; }

class browser : public test_host::fixture, public ::testing::WithParamInterface<browser_case> {};

TEST_P(browser, states) {
    skv_host::set_browser(GetParam().state);
    const SKVPluginID id = SKVFindPluginBySignature("skyvardsdk.examples.RefBrowser");
    EXPECT_EQ(id != SKV_NO_PLUGIN_ID, GetParam().found);
    EXPECT_EQ(SKVIsPluginEnabled(id), GetParam().enabled);
    char name[] = "plane/flaps";
    // Only the enabled case lists the name as received, so a disabled or absent browser must not
    // get it.
    SKVSendMessageToPlugin(id, 0x01000000, name);
    EXPECT_EQ(skv_host::browser_received(), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(plugins, browser,
                         ::testing::Values(browser_case{"enabled", skv_host::browser_state::enabled, true, 1,
                                                        {"plane/flaps"}},
                                           browser_case{"disabled", skv_host::browser_state::disabled, true, 0, {}},
                                           browser_case{"absent", skv_host::browser_state::absent, false, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(plugins, load_failures_are_logged) {
    EXPECT_EQ(skv_host::load_plugin("/no/such/plugin.svp"), SKV_NO_PLUGIN_ID);
    EXPECT_NE(skv_host::log_text().find("unable to load plug-in /no/such/plugin.svp"), std::string::npos);
    // Adding with an empty first argument is refused as well.
    EXPECT_EQ(skv_host::add_plugin({}, "/x.svp"), SKV_NO_PLUGIN_ID);
}

TEST_F(plugins, loads_a_plugin_library) {
    const SKVPluginID id = skv_host::load_plugin(PROBE_SVP_PATH);
    ASSERT_EQ(id, 1);
    // Captures stdout so the probe's printf stays out of the test output; the log must hold only
    // its two SKVDebugString lines.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(skv_host::start_plugins());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(SKVFindPluginBySignature("skyvard.tests.probe"), id);
    EXPECT_EQ(skv_host::log_text(), "probe: start\nprobe: enable\n");
    skv_host::stop_plugins();
}

TEST_F(plugins, debug_string_goes_to_the_log_and_its_file) {
    const std::string folder = test_host::make_temp_folder();
    SKVDebugString("before\n");
    skv_host::set_log_file(folder + "/Log.txt");
    // The % passes through unformatted, and "before", logged before any file was set, must be in
    // the file too.
    SKVDebugString("after, 100% as given\n");
    std::ifstream file(folder + "/Log.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "before\nafter, 100% as given\n");
    EXPECT_EQ(skv_host::log_text(), text.str());
    skv_host::set_log_file("");
    std::filesystem::remove_all(folder);
}

TEST_F(plugins, utilities) {
    skv_host::set_aircraft("/sim/Kestrel/Kestrel.model");
    char file[512], path[512];
    SKVGetNthAircraftModel(0, file, path);
    EXPECT_STREQ(file, "Kestrel.model");
    EXPECT_STREQ(path, "/sim/Kestrel/Kestrel.model");
    // Only one aircraft is set, so index 1 yields empty strings.
    SKVGetNthAircraftModel(1, file, path);
    EXPECT_STREQ(file, "");
    EXPECT_STREQ(path, "");
    EXPECT_STREQ(SKVGetDirectorySeparator(), "/");
    SKVEnableFeature("SKV_USE_NATIVE_PATHS", 1);
    EXPECT_TRUE(skv_host::feature_enabled("SKV_USE_NATIVE_PATHS"));
    EXPECT_FALSE(skv_host::feature_enabled("OTHER"));
}

}  // namespace
