// The data-access calls of the SDK. A dataref has storage of the host's own or is served
// by its owner's accessors, which run with the owner as the current plug-in.
#include <algorithm>
#include <cstring>
#include <utility>

#include "data_convert.h"
#include "host_state.h"

namespace skv_host::detail {

namespace {

// The name map owns the new record, and its address is the handle given to plug-ins. That address
// also goes into dataref_handles so that dataref_from_handle can look it up. Callers here reach
// this only for a name with no record yet, or while the host state is being set up.
dataref_rec* add_dataref(host_state& s, const std::string& name) {
    auto rec = std::make_unique<dataref_rec>();
    rec->name = name;
    dataref_rec* d = rec.get();
    s.datarefs[name] = std::move(rec);
    s.dataref_handles.insert(d);
    return d;
}

// Built-ins keep their value in the record itself. Int, Float and Double share the one number
// field. Array built-ins start with no elements, and their caller sizes them.
dataref_rec* add_builtin(host_state& s, const std::string& name, int types, double value) {
    dataref_rec* d = add_dataref(s, name);
    d->types = types;
    d->good = true;
    d->host_storage = true;
    d->number = value;
    return d;
}

// Every SDK call below goes through this or writable. An unknown handle, or one whose accessors
// were unregistered, gives 0 on a read, and a write to it does nothing.
dataref_rec* readable(SKVDataRef ref) {
    dataref_rec* d = dataref_from_handle(ref);
    return d != nullptr && d->good ? d : nullptr;
}

// Others may not write a read-only dataref; its owner may.
dataref_rec* writable(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return nullptr;
    // current is set by plugin_scope around each accessor call. So the owner's own callbacks may
    // write its read-only dataref, as may the owner when it calls directly.
    return d->writable || state().current == d->owner ? d : nullptr;
}

template <class T>
int read_elements(const dataref_rec& d, int bit, T* out, int offset, int max) {
    // A null out asks for the length. For example, with 16 elements, offset 10 and max 10, n = 6
    // and elements 10 to 15 are copied. An offset of 16 or more returns 0.
    if ((d.types & bit) == 0) return 0;
    const int size = static_cast<int>(d.elements.size());
    if (out == nullptr) return size;
    if (offset < 0 || offset >= size || max <= 0) return 0;
    const int n = std::min(max, size - offset);
    for (int i = 0; i < n; ++i) out[i] = from_double<T>(d.elements[offset + i]);
    return n;
}

template <class T>
void write_elements(dataref_rec& d, int bit, const T* values, int offset, int count) {
    // Host arrays never grow, so a write past the end is cut short. With 4 elements, offset 3 and
    // count 5, only element 3 is written.
    if ((d.types & bit) == 0 || values == nullptr) return;
    const int size = static_cast<int>(d.elements.size());
    if (offset < 0 || offset >= size || count <= 0) return;
    const int n = std::min(count, size - offset);
    // Elements are stored as double whatever the array type, so int and float arrays share one
    // storage.
    for (int i = 0; i < n; ++i) d.elements[offset + i] = static_cast<double>(values[i]);
}

int read_byte_data(const dataref_rec& d, void* out, int offset, int max) {
    if ((d.types & skvType_Data) == 0) return 0;
    const int size = static_cast<int>(d.bytes.size());
    if (out == nullptr) return size;
    if (offset < 0 || offset >= size || max <= 0) return 0;
    const int n = std::min(max, size - offset);
    std::memcpy(out, d.bytes.data() + offset, n);
    return n;
}

// Byte data grows as written (zero-filled), up to the limit when there is one.
void write_byte_data(dataref_rec& d, const void* values, int offset, int count) {
    if ((d.types & skvType_Data) == 0 || values == nullptr || offset < 0 || count <= 0) return;
    // The sum is taken in long so that a large offset plus count cannot overflow int. With
    // byte_limit 8, offset 6 and count 5, end is cut to 8 and 2 bytes are copied. At offset 8, end
    // <= offset, so nothing is written.
    long end = static_cast<long>(offset) + count;
    if (d.byte_limit > 0) end = std::min<long>(end, d.byte_limit);
    if (end <= offset) return;
    // The bytes between the old size and offset are zero-filled. With size 2, offset 5 and count
    // 3, the data grows to 8 and bytes 2 to 4 become zero.
    if (static_cast<long>(d.bytes.size()) < end) d.bytes.resize(end, '\0');
    std::memcpy(d.bytes.data() + offset, values, end - offset);
}

}  // namespace

void add_builtin_datarefs(host_state& s) {
    // The records are kept in host_state so the host can update them directly. The frame period is
    // computed in float before widening, so a float read gives back exactly 1/60 as a float.
    s.running_time = add_builtin(s, "sim/time/total_running_time_sec", skvType_Float, 0.0);
    s.network_time = add_builtin(s, "sim/network/misc/network_time_sec", skvType_Float, 0.0);
    s.replay = add_builtin(s, "sim/time/is_in_replay", skvType_Int, 0.0);
    s.frame_period = add_builtin(s, "sim/operation/misc/frame_rate_period", skvType_Float,
                                 static_cast<double>(1.0f / 60.0f));
    s.vr_enabled = add_builtin(s, "sim/graphics/VR/enabled", skvType_Int, 0.0);
    s.modelview = add_builtin(s, "sim/graphics/view/modelview_matrix", skvType_FloatArray, 0.0);
    s.projection = add_builtin(s, "sim/graphics/view/projection_matrix", skvType_FloatArray, 0.0);
    s.viewport = add_builtin(s, "sim/graphics/view/viewport", skvType_IntArray, 0.0);
    // The arrays must be sized before set_view_datarefs, which writes elements 0 to 15 of both
    // matrices and 0 to 3 of the viewport without checking their size.
    s.modelview->elements.assign(16, 0.0);
    s.projection->elements.assign(16, 0.0);
    s.viewport->elements.assign(4, 0.0);
    set_view_datarefs(s, s.screen_width, s.screen_height);
}

namespace {
// The old record takes the fresh one's values and its place; the fresh record goes.
dataref_rec* keep_builtin(host_state& old, host_state& fresh, dataref_rec* old_rec, dataref_rec* fresh_rec) {
    auto kept = std::move(old.datarefs.at(old_rec->name));
    old.datarefs.erase(old_rec->name);
    old.dataref_handles.erase(old_rec);
    *old_rec = *fresh_rec;
    fresh.dataref_handles.erase(fresh_rec);
    fresh.datarefs[old_rec->name] = std::move(kept);
    fresh.dataref_handles.insert(old_rec);
    return old_rec;
}
}  // namespace

// Both states must hold all eight built-ins, since at() throws for a missing name. Each fresh
// pointer field is redirected to the kept record. The old field is nulled because old no longer
// owns that record.
void keep_builtin_datarefs(host_state& old, host_state& fresh) {
    dataref_rec* host_state::*const builtins[] = {
        &host_state::running_time, &host_state::network_time, &host_state::replay, &host_state::frame_period,
        &host_state::vr_enabled,   &host_state::modelview,    &host_state::projection, &host_state::viewport};
    for (dataref_rec* host_state::*member : builtins) {
        fresh.*member = keep_builtin(old, fresh, old.*member, fresh.*member);
        old.*member = nullptr;
    }
}

// A second registration under a good name fails. A record left by an unregister is reused at the
// same address, so handles found earlier by name work again. Resetting to defaults clears the
// former types, owner, storage flag and accessors.
dataref_rec* new_dataref(const std::string& name) {
    dataref_rec* d = find_dataref(name);
    if (d != nullptr && d->good) return nullptr;
    if (d == nullptr) d = add_dataref(state(), name);
    *d = dataref_rec{};
    d->name = name;
    d->good = true;
    return d;
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

// A null name finds nothing. Any other name is looked up, and a dataref that is no longer good may
// still be returned.
SKV_API SKVDataRef SKVFindDataRef(const char* name) {
    return name == nullptr ? nullptr : find_dataref(name);
}

// An unknown or unregistered handle gives skvType_Unknown, not 0.
SKV_API int SKVGetDataRefTypes(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    return d == nullptr ? skvType_Unknown : d->types;
}

SKV_API int SKVIsDataRefGood(SKVDataRef ref) { return readable(ref) != nullptr ? 1 : 0; }

// A host value is given only when the types include Int. For example, total_running_time_sec is
// Float-only, so an int read of it returns 0. Otherwise the owner's callback runs with the owner
// current.
SKV_API int SKVGetDatai(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0;
    if (d->host_storage) return (d->types & skvType_Int) != 0 ? to_int(d->number) : 0;
    if (d->access.read_i == nullptr) return 0;
    plugin_scope scope(d->owner);
    return d->access.read_i(d->access.read_ref);
}

// A host value is stored only when the types include Int. An int set on a Float-only built-in is
// dropped.
SKV_API void SKVSetDatai(SKVDataRef ref, int value) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    if (d->host_storage) {
        if ((d->types & skvType_Int) != 0) d->number = value;
        return;
    }
    if (d->access.write_i == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_i(d->access.write_ref, value);
}

SKV_API float SKVGetDataf(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0.0f;
    if (d->host_storage) return (d->types & skvType_Float) != 0 ? to_float(d->number) : 0.0f;
    if (d->access.read_f == nullptr) return 0.0f;
    plugin_scope scope(d->owner);
    return d->access.read_f(d->access.read_ref);
}

SKV_API void SKVSetDataf(SKVDataRef ref, float value) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    if (d->host_storage) {
        if ((d->types & skvType_Float) != 0) d->number = value;
        return;
    }
    if (d->access.write_f == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_f(d->access.write_ref, value);
}

SKV_API double SKVGetDatad(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0.0;
    // A stored number goes out unconverted. Only the Int and Float reads convert it.
    if (d->host_storage) return (d->types & skvType_Double) != 0 ? d->number : 0.0;
    if (d->access.read_d == nullptr) return 0.0;
    plugin_scope scope(d->owner);
    return d->access.read_d(d->access.read_ref);
}

SKV_API void SKVSetDatad(SKVDataRef ref, double value) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    if (d->host_storage) {
        if ((d->types & skvType_Double) != 0) d->number = value;
        return;
    }
    if (d->access.write_d == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_d(d->access.write_ref, value);
}

// For host arrays a null out returns the length. For accessor arrays the callback decides what
// null means.
SKV_API int SKVGetDatavi(SKVDataRef ref, int* out, int offset, int max) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0;
    if (d->host_storage) return read_elements(*d, skvType_IntArray, out, offset, max);
    if (d->access.read_vi == nullptr) return 0;
    plugin_scope scope(d->owner);
    return d->access.read_vi(d->access.read_ref, out, offset, max);
}

SKV_API void SKVSetDatavi(SKVDataRef ref, const int* values, int offset, int count) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    // write_elements returns void, so returning its call ends this function just after the write.
    if (d->host_storage) return write_elements(*d, skvType_IntArray, values, offset, count);
    if (d->access.write_vi == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_vi(d->access.write_ref, values, offset, count);
}

SKV_API int SKVGetDatavf(SKVDataRef ref, float* out, int offset, int max) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0;
    if (d->host_storage) return read_elements(*d, skvType_FloatArray, out, offset, max);
    if (d->access.read_vf == nullptr) return 0;
    plugin_scope scope(d->owner);
    return d->access.read_vf(d->access.read_ref, out, offset, max);
}

SKV_API void SKVSetDatavf(SKVDataRef ref, const float* values, int offset, int count) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    if (d->host_storage) return write_elements(*d, skvType_FloatArray, values, offset, count);
    if (d->access.write_vf == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_vf(d->access.write_ref, values, offset, count);
}

SKV_API int SKVGetDatab(SKVDataRef ref, void* out, int offset, int max) {
    dataref_rec* d = readable(ref);
    if (d == nullptr) return 0;
    // Host byte data reads like the arrays. A null out gives the current byte count, which grows
    // as bytes are written.
    if (d->host_storage) return read_byte_data(*d, out, offset, max);
    if (d->access.read_b == nullptr) return 0;
    plugin_scope scope(d->owner);
    return d->access.read_b(d->access.read_ref, out, offset, max);
}

SKV_API void SKVSetDatab(SKVDataRef ref, const void* values, int offset, int count) {
    dataref_rec* d = writable(ref);
    if (d == nullptr) return;
    // Unlike host arrays, host byte data may grow on a write.
    if (d->host_storage) return write_byte_data(*d, values, offset, count);
    if (d->access.write_b == nullptr) return;
    plugin_scope scope(d->owner);
    d->access.write_b(d->access.write_ref, values, offset, count);
}

SKV_API SKVDataRef SKVRegisterDataAccessor(const char* name, int types, int writable,
                                           SKVGetDatai_f read_i, SKVSetDatai_f write_i,
                                           SKVGetDataf_f read_f, SKVSetDataf_f write_f,
                                           SKVGetDatad_f read_d, SKVSetDatad_f write_d,
                                           SKVGetDatavi_f read_vi, SKVSetDatavi_f write_vi,
                                           SKVGetDatavf_f read_vf, SKVSetDatavf_f write_vf,
                                           SKVGetDatab_f read_b, SKVSetDatab_f write_b,
                                           void* read_ref, void* write_ref) {
    // Null and empty names are refused. new_dataref refuses a name that is already good.
    if (name == nullptr || *name == '\0') return nullptr;
    dataref_rec* d = new_dataref(name);
    if (d == nullptr) return nullptr;
    d->types = types;
    d->writable = writable != 0;
    // The owner is the plug-in current during registration. Each later accessor call makes it
    // current again, and writable lets it write even when writable is 0.
    d->owner = state().current;
    // Accessors left null for a type make reads of that type return 0 and writes of it do nothing.
    d->access = accessor_set{read_i, write_i, read_f, write_f, read_d, write_d, read_vi, write_vi,
                             read_vf, write_vf, read_b, write_b, read_ref, write_ref};
    return d;
}

SKV_API void SKVUnregisterDataAccessor(SKVDataRef ref) {
    dataref_rec* d = readable(ref);
    // Built-ins cannot be unregistered. Other records stay at their address with good false, so
    // handles already held read as bad rather than dangling.
    if (d == nullptr || d->host_storage) return;
    d->good = false;
    // The callbacks and their refs are cleared, so nothing reaches the former owner. new_dataref
    // may reuse the record under the same name.
    d->access = accessor_set{};
}
