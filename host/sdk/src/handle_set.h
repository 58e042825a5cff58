// The handles the host gave out, checked on every SDK call that takes one. Open addressing
// over a power-of-two table: a check is a multiply, a shift and a compare or two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skv_host::detail {

class handle_set {
public:
    bool contains(const void* p) const {
        if (p == nullptr || slots_.empty()) return false;
        for (size_t i = home(p);; i = next(i)) {
            if (slots_[i] == p) return true;
            if (slots_[i] == nullptr) return false;
        }
    }

    void insert(const void* p) {
        if (p == nullptr || contains(p)) return;
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        place(p);
        ++count_;
    }

    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void erase(const void* p) {
        if (p == nullptr || slots_.empty()) return;
        size_t hole = home(p);
        while (slots_[hole] != p) {
            if (slots_[hole] == nullptr) return;
            hole = next(hole);
        }
        slots_[hole] = nullptr;
        --count_;
        for (size_t j = next(hole); slots_[j] != nullptr; j = next(j)) {
            const void* q = slots_[j];
            if (((j - home(q)) & mask()) >= ((j - hole) & mask())) {
                slots_[hole] = q;
                slots_[j] = nullptr;
                hole = j;
            }
        }
    }

    size_t size() const { return count_; }

private:
    size_t mask() const { return slots_.size() - 1; }
    size_t next(size_t i) const { return (i + 1) & mask(); }
    size_t home(const void* p) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void place(const void* p) {
        size_t i = home(p);
        while (slots_[i] != nullptr) i = next(i);
        slots_[i] = p;
    }

    void rehash(size_t capacity) {
        std::vector<const void*> old(capacity, nullptr);
        old.swap(slots_);
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        for (const void* p : old)
            if (p != nullptr) place(p);
    }

    std::vector<const void*> slots_;
    size_t count_ = 0;
    unsigned shift_ = 64;
};

}  // namespace skv_host::detail
