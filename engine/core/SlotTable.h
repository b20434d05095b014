#pragma once
// Entries addressed by slot and generation, like object handles: freeing an
// entry moves its slot's generation on, so every handle to it reads as gone
// and a later entry in the same slot is never mistaken for it. Slot 0 stays
// empty and means none. Single-threaded.
//   SlotHandle handle = table.Take(entry);  ...  table.Free(handle);  table.Find(handle) == nullptr
#include <cstdint>
#include <vector>

namespace Engine {

struct SlotHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const SlotHandle&) const = default;
};

template <class T>
class SlotTable {
public:
    SlotHandle Take(T* entry) {
        uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<uint32_t>(_slots.size());
            _slots.push_back({});
        }
        _slots[slot].entry = entry;
        return {slot, _slots[slot].generation};
    }
    // The entry `handle` names, or null once it was freed.
    T* Find(SlotHandle handle) const {
        if (handle.slot == 0 || handle.slot >= _slots.size()) return nullptr;
        const Slot& slot = _slots[handle.slot];
        return slot.generation == handle.generation ? slot.entry : nullptr;
    }
    void Free(SlotHandle handle) {
        if (!Find(handle)) return;
        Slot& slot = _slots[handle.slot];
        slot.entry = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        _free.push_back(handle.slot);
    }

private:
    struct Slot {
        uint32_t generation = 1;
        T* entry = nullptr;
    };
    std::vector<Slot> _slots = std::vector<Slot>(1);
    std::vector<uint32_t> _free;
};

}  // namespace Engine
