/*
 * Gives each Object a slot and generation when constructed and retires that pair when it is
 * released. Creation, release and counting share one mutex-guarded table, while handle checks read
 * the generations through atomics without the lock. Freed slots are reused under a new generation,
 * so old handles cannot match the newcomer until the 32-bit counter wraps.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

namespace ObjectTable::detail {
std::atomic<SlotEntry*> chunks[MAX_CHUNKS];
}

namespace {

using ObjectTable::detail::CHUNK_BITS;
using ObjectTable::detail::CHUNK_SIZE;
using ObjectTable::detail::MAX_CHUNKS;
using ObjectTable::detail::SlotEntry;

struct Table {
    std::mutex mutex;
    std::vector<uint32_t> freeSlots;
    uint32_t nextSlot = 1;  // slot 0 stays empty: it means null
    size_t liveCount = 0;
};

Table& GetTable() {
    static Table* table = new Table();  // never destroyed: objects may outlive static destruction order
    return *table;
}

SlotEntry& SlotAt(uint32_t slot) {
    // The upper bits pick the chunk and the low 12 the entry: slot 5000 is entry 904 of chunk 1.
    // The chunk must already exist.
    return ObjectTable::detail::chunks[slot >> CHUNK_BITS].load(
        std::memory_order_acquire)[slot & (CHUNK_SIZE - 1)];
}

}  // namespace

size_t ObjectTable::LiveCount() {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    return table.liveCount;
}

Object::Object() {
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    uint32_t slot;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = table.nextSlot++;
        uint32_t chunkIndex = slot >> CHUNK_BITS;
        ENGINE_ASSERT(chunkIndex < MAX_CHUNKS, "too many live objects");
        auto& chunk = ObjectTable::detail::chunks[chunkIndex];
        if (!chunk.load(std::memory_order_relaxed))
            chunk.store(new SlotEntry[CHUNK_SIZE], std::memory_order_release);
    }
    SlotEntry& entry = SlotAt(slot);
    // A fresh entry goes from 0 to 1 for its first object, to 2 on release and to 3 for the next.
    uint32_t generation = entry.generation.load(std::memory_order_relaxed) + 1;
    if (generation == 0) generation = 1;
    entry.generation.store(generation, std::memory_order_release);
    entry.live = true;
    ++table.liveCount;
    _slot = slot;
    _generation = generation;
}

Object::~Object() {
    // Runs after the derived destructors, so Refs still read the object as live during those
    // unless ReleaseSlot was called earlier.
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (_slot == 0) return;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    SlotEntry& entry = SlotAt(_slot);
    // Makes a second call harmless: the slot may be free or already belong to another object, and
    // must not be pushed twice.
    if (entry.live && entry.generation.load(std::memory_order_relaxed) == _generation) {
        // Bumping the generation is what turns every Ref to this object null.
        uint32_t next = _generation + 1;
        entry.generation.store(next == 0 ? 1 : next, std::memory_order_release);
        entry.live = false;
        table.freeSlots.push_back(_slot);
        --table.liveCount;
    }
    // Keep _slot and _generation: IsAlive() now answers false.
}

}  // namespace Engine
