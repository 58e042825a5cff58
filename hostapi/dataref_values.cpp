// Reading and writing the value behind an entry: the held value of a script-created dataref,
// or the host's dataref through every access that its type bits allow.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/dataref_convert.h"
#include "hostapi/dataref_index.h"
#include "hostapi/datarefs.h"

namespace {

bool has(const dataref_entry* entry, int bits) { return (entry->types & bits) != 0; }
bool is_element(const dataref_entry* entry) { return entry->index >= 0; }

// One element of the host array at i; 0 when the host gives none.
double read_host_item(const dataref_entry* entry, int i) {
    if (has(entry, skvType_FloatArray)) {
        float value = 0.0f;
        return SKVGetDatavf(entry->ref, &value, i, 1) == 1 ? value : 0.0;
    }
    if (has(entry, skvType_IntArray)) {
        int value = 0;
        return SKVGetDatavi(entry->ref, &value, i, 1) == 1 ? value : 0.0;
    }
    return 0.0;
}

// An element of an array that a script of ours created, found under its element name by
// another entry. The host serves it through that script's accessors, where the float and the
// int setter reach the same held elements: running both would store the value twice, the
// second time cut to an int, and notify the owner twice. A name found whole is never such a
// dataref, as creating a name adopts the entry that finding it made.
bool reaches_script_storage(const dataref_entry* entry) {
    if (!is_element(entry)) return false;
    const std::string_view name = entry->name;
    const dataref_entry* base = dref_index_find(name.substr(0, name.find('[')));
    return base != nullptr && base->owned && base->ref == entry->ref;
}

// Every array setter that the bits allow runs, unless they would all reach one script's
// storage: then the float setter alone, the most precise of the two, writes the value once.
bool float_setter_only(const dataref_entry* entry) {
    return has(entry, skvType_FloatArray) && has(entry, skvType_IntArray) && reaches_script_storage(entry);
}

void write_host_item(dataref_entry* entry, int i, double value) {
    const bool float_only = float_setter_only(entry);
    if (has(entry, skvType_FloatArray)) {
        const float f = dref_to_float(value);
        SKVSetDatavf(entry->ref, &f, i, 1);
    }
    if (has(entry, skvType_IntArray) && !float_only) {
        const int n = dref_to_int(value);
        SKVSetDatavi(entry->ref, &n, i, 1);
    }
}

template <class T, T (*convert)(double)>
std::vector<T> converted(const std::vector<double>& values) {
    std::vector<T> out(values.size());
    std::transform(values.begin(), values.end(), out.begin(), convert);
    return out;
}

}  // namespace

int dref_get_type(const dataref_entry* entry) {
    if (has(entry, skvType_Data)) return 3;
    if (is_element(entry)) return 1;
    if (has(entry, skvType_FloatArray | skvType_IntArray)) return 2;
    if (has(entry, skvType_Int | skvType_Float | skvType_Double)) return 1;
    return 0;
}

int dref_get_array_size(const dataref_entry* entry) {
    if (entry->owned) return static_cast<int>(entry->elements.size());
    if (has(entry, skvType_Data)) return 0;
    if (is_element(entry)) return 1;
    if (has(entry, skvType_FloatArray)) return SKVGetDatavf(entry->ref, nullptr, 0, 0);
    if (has(entry, skvType_IntArray)) return SKVGetDatavi(entry->ref, nullptr, 0, 0);
    if (has(entry, skvType_Int | skvType_Float | skvType_Double)) return 1;
    return 0;
}

double dref_get_number(const dataref_entry* entry) {
    if (entry->owned) return entry->number;
    if (is_element(entry)) return read_host_item(entry, entry->index);
    if (has(entry, skvType_Double)) return SKVGetDatad(entry->ref);
    if (has(entry, skvType_Float)) return SKVGetDataf(entry->ref);
    if (has(entry, skvType_Int)) return SKVGetDatai(entry->ref);
    return 0.0;
}

// Every setter that the bits allow runs, so a dataref of several types sees the value in each.
void dref_set_number(dataref_entry* entry, double value) {
    if (entry->owned) {
        entry->number = value;
        return;
    }
    if (is_element(entry)) write_host_item(entry, entry->index, value);
    if (has(entry, skvType_Double)) SKVSetDatad(entry->ref, value);
    if (has(entry, skvType_Float)) SKVSetDataf(entry->ref, dref_to_float(value));
    if (has(entry, skvType_Int)) SKVSetDatai(entry->ref, dref_to_int(value));
}

// The index addresses the whole array, also for an element entry.
double dref_get_array_item(const dataref_entry* entry, int i) {
    if (entry->owned) {
        if (i < 0 || static_cast<size_t>(i) >= entry->elements.size()) return 0.0;
        return entry->elements[static_cast<size_t>(i)];
    }
    return read_host_item(entry, i);
}

void dref_set_array_item(dataref_entry* entry, int i, double value) {
    if (entry->owned) {
        if (i >= 0 && static_cast<size_t>(i) < entry->elements.size())
            entry->elements[static_cast<size_t>(i)] = value;
        return;
    }
    write_host_item(entry, i, value);
}

void dref_set_array(dataref_entry* entry, const std::vector<double>& values) {
    if (entry->owned) {
        const size_t n = std::min(values.size(), entry->elements.size());
        std::copy_n(values.begin(), n, entry->elements.begin());
        return;
    }
    const int count = static_cast<int>(values.size());
    const bool float_only = float_setter_only(entry);
    if (has(entry, skvType_FloatArray)) {
        const std::vector<float> floats = converted<float, dref_to_float>(values);
        SKVSetDatavf(entry->ref, floats.data(), 0, count);
    }
    if (has(entry, skvType_IntArray) && !float_only) {
        const std::vector<int> ints = converted<int, dref_to_int>(values);
        SKVSetDatavi(entry->ref, ints.data(), 0, count);
    }
}

std::string dref_get_string(const dataref_entry* entry) {
    if (entry->owned) return entry->text;
    if (!has(entry, skvType_Data)) return {};
    const int length = SKVGetDatab(entry->ref, nullptr, 0, 0);
    if (length <= 0) return {};
    std::string bytes(static_cast<size_t>(length), '\0');
    if (SKVGetDatab(entry->ref, bytes.data(), 0, length) != length) return {};
    return bytes;
}

void dref_set_string(dataref_entry* entry, const std::string& text) {
    if (entry->owned) {
        entry->text = text;
        return;
    }
    if (has(entry, skvType_Data) && !text.empty())
        SKVSetDatab(entry->ref, text.data(), 0, static_cast<int>(text.size()));
}
