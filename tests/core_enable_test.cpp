// The enable step, and the host allocation request that modules are handed.
#include <gtest/gtest.h>

#include <cstring>

#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// Disabling and enabling again sends the script's dataref once more, so the list the browser has
// received holds it twice.
TEST(PluginEnable, AnnouncesTheScriptDatarefsAtEveryEnable) {
    plugin_fixture plane{{{"a", R"(RavloCreateDataRef("kestrel/one", "number", "yes"))"}}};
    plane.start();  // start, then enable
    EXPECT_EQ(skv_host::browser_received(), std::vector<std::string>{"kestrel/one"});
    SKVPluginDisable();
    EXPECT_EQ(SKVPluginEnable(), 1);
    EXPECT_EQ(skv_host::browser_received(), (std::vector<std::string>{"kestrel/one", "kestrel/one"}));
}

// The request follows Lua's allocator contract: an old size of 0 allocates; a larger size keeps
// the old bytes, as `block[15]` shows; a new size of 0 frees the block and returns null.
TEST(HostLuaAlloc, SendsTheRequestToTheHost) {
    plugin_fixture plane;
    auto* block = static_cast<char*>(host_lua_alloc(nullptr, nullptr, 0, 16));
    ASSERT_NE(block, nullptr);
    std::memset(block, 'x', 16);
    block = static_cast<char*>(host_lua_alloc(nullptr, block, 16, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[15], 'x');
    EXPECT_EQ(host_lua_alloc(nullptr, block, 64, 0), nullptr);
}

}  // namespace
