// The host's view of a script-created dataref: reads copy the held value out, writes store it
// and tell the script once when something changed.
#include "hostapi/dataref_accessors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "hostapi/dataref_convert.h"
#include "hostapi/datarefs.h"

namespace {

dataref_entry* as_entry(void* ref) { return static_cast<dataref_entry*>(ref); }

void notify(dataref_entry* entry) {
    if (entry->notify_fn) entry->notify_fn(entry, entry->notify_ref);
}

void write_number(void* ref, double value) {
    dataref_entry* entry = as_entry(ref);
    if (value == entry->number) return;  // NaN never compares equal, so it always stores
    entry->number = value;
    notify(entry);
}

// How many items a read or write at offset may touch: none when the offset lies outside.
int span_at(size_t length, int offset, int wanted) {
    if (offset < 0 || static_cast<size_t>(offset) >= length) return 0;
    const size_t left = length - static_cast<size_t>(offset);
    return static_cast<int>(std::min<size_t>(left, static_cast<size_t>(std::max(wanted, 0))));
}

template <class T, T (*convert)(double)>
int read_elements(void* ref, T* out, int offset, int most) {
    const dataref_entry* entry = as_entry(ref);
    if (!out) return static_cast<int>(entry->elements.size());
    const int count = span_at(entry->elements.size(), offset, most);
    for (int i = 0; i < count; ++i) out[i] = convert(entry->elements[offset + i]);
    return count;
}

template <class T>
void write_elements(void* ref, const T* values, int offset, int count) {
    dataref_entry* entry = as_entry(ref);
    const int n = span_at(entry->elements.size(), offset, count);
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        const double value = static_cast<double>(values[i]);
        double& held = entry->elements[offset + i];
        if (value == held) continue;
        held = value;
        changed = true;
    }
    if (changed) notify(entry);
}

}  // namespace

int dref_read_i(void* ref) { return dref_to_int(as_entry(ref)->number); }
void dref_write_i(void* ref, int value) { write_number(ref, value); }
float dref_read_f(void* ref) { return dref_to_float(as_entry(ref)->number); }
void dref_write_f(void* ref, float value) { write_number(ref, value); }
double dref_read_d(void* ref) { return as_entry(ref)->number; }
void dref_write_d(void* ref, double value) { write_number(ref, value); }

int dref_read_vi(void* ref, int* out, int offset, int most) {
    return read_elements<int, dref_to_int>(ref, out, offset, most);
}
void dref_write_vi(void* ref, const int* values, int offset, int count) {
    write_elements(ref, values, offset, count);
}
int dref_read_vf(void* ref, float* out, int offset, int most) {
    return read_elements<float, dref_to_float>(ref, out, offset, most);
}
void dref_write_vf(void* ref, const float* values, int offset, int count) {
    write_elements(ref, values, offset, count);
}

int dref_read_bytes(void* ref, void* out, int offset, int most) {
    const std::string& text = as_entry(ref)->text;
    if (!out) return static_cast<int>(text.size());
    const int count = span_at(text.size(), offset, most);
    if (count > 0) std::memcpy(out, text.data() + offset, static_cast<size_t>(count));
    return count;
}

// The text becomes exactly offset + count bytes: a longer one is cut, a shorter one is
// filled with zero bytes up to the offset.
void dref_write_bytes(void* ref, const void* values, int offset, int count) {
    if (offset < 0 || count < 0) return;  // no length can be made of these
    dataref_entry* entry = as_entry(ref);
    try {
        std::string old = entry->text;
        entry->text.resize(static_cast<size_t>(offset) + static_cast<size_t>(count), '\0');
        if (count > 0) std::memcpy(entry->text.data() + offset, values, static_cast<size_t>(count));
        if (entry->text != old) notify(entry);
    } catch (...) {
        // Out of memory for a huge offset: the host's call must still return.
    }
}
