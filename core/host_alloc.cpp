/*
 * Lua allocator forwarding each request to the host plugin, which sets the returned pointer.
 */
#include "core/module.h"
#include "skv/skv.h"

void* host_lua_alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    host_alloc_request request{ud, ptr, osize, nsize};
    SKVSendMessageToPlugin(SKV_HOST_PLUGIN_ID, SKV_MSG_HOST_LUA_ALLOC, &request);
    return request.ptr;
}
