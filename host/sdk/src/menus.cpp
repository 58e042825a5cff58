// Menus: the plug-ins menu, items, sub-menus on items, and clicks by path.
#include <sstream>

#include "host_state.h"

namespace skv_host::detail {

namespace {

// Menu ids are the keys of `state().menus` cast to and from the handle type. Ids start at 1, so 0
// (a null handle) never names a menu.
std::intptr_t menu_key(SKVMenuID id) { return reinterpret_cast<std::intptr_t>(id); }

// The pointer points into the std::map, so it stays valid while other keys are added or erased.
menu_rec* find_menu(std::intptr_t id) {
    auto it = state().menus.find(id);
    return it == state().menus.end() ? nullptr : &it->second;
}

// Gathers the sub-menu ids first, destroys those sub-trees depth first, then erases this menu. An
// item whose sub-menu is already gone is skipped by the null check on the recursive call.
void destroy_menu(std::intptr_t id) {
    menu_rec* menu = find_menu(id);
    if (menu == nullptr) return;
    std::vector<std::intptr_t> children;
    for (const menu_item& item : menu->items) {
        if (item.submenu != 0) children.push_back(item.submenu);
    }
    for (std::intptr_t child : children) destroy_menu(child);
    state().menus.erase(id);
}

// Splits on '/'. "Plugins/Tool/Open" gives {"Plugins","Tool","Open"}. "a//b" keeps an empty middle
// part, and a trailing '/' adds no empty part.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) parts.push_back(part);
    return parts;
}

// An item that has to lead further must have a sub-menu; the first such item of the name wins.
const menu_item* find_item(const menu_rec& menu, const std::string& name, bool needs_submenu) {
    // `find_menu` is checked, not just a nonzero `submenu`, so an id that no longer names a menu
    // does not count.
    for (const menu_item& item : menu.items) {
        if (item.name == name && (!needs_submenu || find_menu(item.submenu) != nullptr)) return &item;
    }
    return nullptr;
}

// Lists depth first, each item before the items of its sub-menu. For example, "Plugins/Tool" comes
// before "Plugins/Tool/Open".
void collect_paths(const menu_rec& menu, const std::string& prefix, std::vector<std::string>& out) {
    for (const menu_item& item : menu.items) {
        const std::string path = prefix + "/" + item.name;
        out.push_back(path);
        if (const menu_rec* sub = find_menu(item.submenu)) collect_paths(*sub, path, out);
    }
}

}  // namespace

}  // namespace skv_host::detail

using namespace skv_host::detail;

// This is the menu made by the host_state constructor, which `SKVDestroyMenu` refuses to remove.
SKV_API SKVMenuID SKVFindPluginsMenu(void) {
    return reinterpret_cast<SKVMenuID>(state().plugins_menu);
}

// Without a parent the menu stands at the top level beside the plug-ins menu.
SKV_API SKVMenuID SKVCreateMenu(const char* name, SKVMenuID parent, int parent_item,
                                SKVMenuHandler_f handler, void* menu_ref) {
    host_state& s = state();
    menu_item* item = nullptr;
    // With a parent, `parent_item` must index an existing item. That item then leads to the new
    // menu.
    if (parent != nullptr) {
        menu_rec* parent_menu = find_menu(menu_key(parent));
        if (parent_menu == nullptr || parent_item < 0 ||
            parent_item >= static_cast<int>(parent_menu->items.size())) {
            return nullptr;
        }
        item = &parent_menu->items[parent_item];
    }
    // The id is taken only after the checks pass, so failed calls use up no ids. The owner is the
    // current plug-in, whose scope `click_menu` later restores around the handler.
    const std::intptr_t id = s.next_menu_id++;
    if (item != nullptr) item->submenu = id;
    s.menus[id] = menu_rec{name != nullptr ? name : "", menu_key(parent), parent_item, handler,
                           menu_ref, s.current, {}};
    return reinterpret_cast<SKVMenuID>(id);
}

// The item that held the menu stays, without a sub-menu.
SKV_API void SKVDestroyMenu(SKVMenuID menu) {
    const std::intptr_t id = menu_key(menu);
    menu_rec* rec = find_menu(id);
    // The plug-ins menu and unknown ids are left alone.
    if (rec == nullptr || id == state().plugins_menu) return;
    if (menu_rec* parent = find_menu(rec->parent)) {
        for (menu_item& item : parent->items) {
            if (item.submenu == id) item.submenu = 0;
        }
    }
    destroy_menu(id);
}

// Returns the new item's index, the value `SKVCreateMenu` takes as `parent_item`, or -1 for an
// unknown menu.
SKV_API int SKVAppendMenuItem(SKVMenuID menu, const char* name, void* item_ref, int /*ignored*/) {
    menu_rec* rec = find_menu(menu_key(menu));
    if (rec == nullptr) return -1;
    rec->items.push_back(menu_item{name != nullptr ? name : "", item_ref, 0});
    return static_cast<int>(rec->items.size()) - 1;
}

namespace skv_host {

// The first part names a top-level menu, and each middle part must be an item with a sub-menu. The
// last part is an item whose menu's handler gets that menu's ref and the item's ref.
// "Plugins/Tool/Open" calls the handler of Tool's sub-menu. Returns false for fewer than two
// parts, a missing item or a menu without a handler.
bool click_menu(const std::string& path) {
    const std::vector<std::string> parts = split_path(path);
    if (parts.size() < 2) return false;
    const menu_rec* menu = nullptr;
    // Among top-level menus of the same name, the lowest id wins, since the map is ordered by id.
    for (const auto& [id, rec] : state().menus) {
        if (rec.parent == 0 && rec.name == parts[0]) {
            menu = &rec;
            break;
        }
    }
    for (std::size_t i = 1; menu != nullptr && i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const menu_item* item = find_item(*menu, parts[i], !last);
        if (item == nullptr) return false;
        if (!last) {
            menu = find_menu(item->submenu);
            continue;
        }
        if (menu->handler == nullptr) return false;
        // Copied out: the handler may destroy its own menu.
        const SKVMenuHandler_f handler = menu->handler;
        void* const menu_ref = menu->menu_ref;
        void* const item_ref = item->item_ref;
        plugin_scope scope(menu->owner);
        handler(menu_ref, item_ref);
        return true;
    }
    return false;
}

// The top-level menu names serve as prefixes but are not listed as paths themselves.
std::vector<std::string> menu_paths() {
    std::vector<std::string> out;
    for (const auto& [id, rec] : state().menus) {
        if (rec.parent == 0) collect_paths(rec, rec.name, out);
    }
    return out;
}

}  // namespace skv_host
