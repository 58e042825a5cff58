// The control side of datarefs: host datarefs with storage, and reads and writes made as
// another plug-in (or as the owner) through the SDK's own calls.
#include <algorithm>

#include "data_convert.h"
#include "host_state.h"

namespace skv_host {

namespace {

using detail::dataref_rec;

// A record that exists but is not marked good counts as missing for every control call.
dataref_rec* good_dataref(const std::string& name) {
    dataref_rec* d = detail::find_dataref(name);
    return d != nullptr && d->good ? d : nullptr;
}

// Writes through the one setter that suits the type bits best, so a notifier runs once.
bool write_number_as(SKVPluginID writer, const std::string& name, double value) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr) return false;
    detail::plugin_scope scope(writer);
    // The most precise type wins. For types 7 (Int|Float|Double), only SKVSetDatad runs.
    if ((d->types & skvType_Double) != 0) {
        SKVSetDatad(d, value);
    } else if ((d->types & skvType_Float) != 0) {
        SKVSetDataf(d, detail::to_float(value));
    } else if ((d->types & skvType_Int) != 0) {
        SKVSetDatai(d, detail::to_int(value));
    } else {
        // A dataref with no numeric bit, such as array-only or data-only, is left unwritten and
        // gives false.
        return false;
    }
    return true;
}

// Converts each value with saturation. For int, 3e9 becomes INT_MAX and NaN becomes 0; for float,
// 1e39 becomes +infinity.
template <class T>
std::vector<T> convert_all(const std::vector<double>& values) {
    std::vector<T> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(detail::from_double<T>(v));
    return out;
}

bool write_array_as(SKVPluginID writer, const std::string& name, const std::vector<double>& values,
                    int offset) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr) return false;
    detail::plugin_scope scope(writer);
    // The offset is passed through unchecked; the SKVSetDatav* call decides what lands where.
    const int count = static_cast<int>(values.size());
    // When both array bits are set, the float setter is used.
    if ((d->types & skvType_FloatArray) != 0) {
        SKVSetDatavf(d, convert_all<float>(values).data(), offset, count);
    } else if ((d->types & skvType_IntArray) != 0) {
        SKVSetDatavi(d, convert_all<int>(values).data(), offset, count);
    } else {
        return false;
    }
    return true;
}

bool write_bytes_as(SKVPluginID writer, const std::string& name, const std::string& bytes,
                    int offset) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr || (d->types & skvType_Data) == 0) return false;
    detail::plugin_scope scope(writer);
    SKVSetDatab(d, bytes.data(), offset, static_cast<int>(bytes.size()));
    return true;
}

// The first call, with a null buffer, gives the length; a negative length counts as 0. The count
// from the second call is clamped to that length, so a length of 4 with 3 copied gives 3 values.
template <class T, class Read>
std::vector<double> read_all(dataref_rec* d, Read read) {
    const int size = std::max(read(d, nullptr, 0, 0), 0);
    std::vector<T> raw(size);
    const int n = size > 0 ? read(d, raw.data(), 0, size) : 0;
    raw.resize(std::clamp(n, 0, size));
    return std::vector<double>(raw.begin(), raw.end());
}

}  // namespace

// A null result comes from an empty name or from new_dataref refusing the name.
SKVDataRef create_dataref(const std::string& name, int types, bool writable, int size) {
    if (name.empty()) return nullptr;
    dataref_rec* d = detail::new_dataref(name);
    if (d == nullptr) return nullptr;
    d->types = types;
    d->writable = writable;
    d->host_storage = true;
    d->owner = SKV_HOST_PLUGIN_ID;
    // Arrays start with size zeros; a negative size gives an empty array.
    if ((types & (skvType_FloatArray | skvType_IntArray)) != 0) d->elements.assign(std::max(size, 0), 0.0);
    // Byte data starts empty, and size caps its growth.
    if ((types & skvType_Data) != 0) d->byte_limit = std::max(size, 0);
    return d;
}

bool write_number(const std::string& name, double value) {
    // The write is made as another plug-in, not the owner, so a read-only dataref keeps its value.
    return write_number_as(detail::k_other_plugin_id, name, value);
}

bool write_array(const std::string& name, const std::vector<double>& values, int offset) {
    return write_array_as(detail::k_other_plugin_id, name, values, offset);
}

bool write_bytes(const std::string& name, const std::string& bytes, int offset) {
    return write_bytes_as(detail::k_other_plugin_id, name, bytes, offset);
}

bool set_number(const std::string& name, double value) {
    dataref_rec* d = good_dataref(name);
    // The owner is looked up first so the write runs as that owner. For host datarefs this is
    // SKV_HOST_PLUGIN_ID, which passes the read-only flag.
    return d != nullptr && write_number_as(d->owner, name, value);
}

bool set_array(const std::string& name, const std::vector<double>& values, int offset) {
    dataref_rec* d = good_dataref(name);
    return d != nullptr && write_array_as(d->owner, name, values, offset);
}

bool set_bytes(const std::string& name, const std::string& bytes, int offset) {
    dataref_rec* d = good_dataref(name);
    return d != nullptr && write_bytes_as(d->owner, name, bytes, offset);
}

bool read_number(const std::string& name, double& value) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr) return false;
    detail::plugin_scope scope(detail::k_other_plugin_id);
    // The type priority matches write_number_as. `value` is left untouched when the result is
    // false.
    if ((d->types & skvType_Double) != 0) {
        value = SKVGetDatad(d);
    } else if ((d->types & skvType_Float) != 0) {
        value = SKVGetDataf(d);
    } else if ((d->types & skvType_Int) != 0) {
        value = SKVGetDatai(d);
    } else {
        return false;
    }
    return true;
}

bool read_array(const std::string& name, std::vector<double>& values) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr) return false;
    detail::plugin_scope scope(detail::k_other_plugin_id);
    if ((d->types & skvType_FloatArray) != 0) {
        // `values` is replaced only on success, with the array from offset 0 to its reported
        // length.
        values = read_all<float>(d, SKVGetDatavf);
    } else if ((d->types & skvType_IntArray) != 0) {
        values = read_all<int>(d, SKVGetDatavi);
    } else {
        return false;
    }
    return true;
}

bool read_bytes(const std::string& name, std::string& bytes) {
    dataref_rec* d = good_dataref(name);
    if (d == nullptr || (d->types & skvType_Data) == 0) return false;
    detail::plugin_scope scope(detail::k_other_plugin_id);
    // Uses the same two-step length-then-copy read as read_all. `bytes` keeps its old content when
    // the result is false.
    const int size = std::max(SKVGetDatab(d, nullptr, 0, 0), 0);
    std::string raw(size, '\0');
    const int n = size > 0 ? SKVGetDatab(d, raw.data(), 0, size) : 0;
    raw.resize(std::clamp(n, 0, size));
    bytes = raw;
    return true;
}

}  // namespace skv_host
