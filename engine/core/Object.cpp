#include "engine/core/Object.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {
namespace {

// Slots live in fixed chunks that are never moved or freed, so IsAlive reads a
// slot without a lock while other threads create objects.
constexpr uint32_t CHUNK_BITS = 12;
constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;
constexpr uint32_t MAX_CHUNKS = 4096;

struct SlotEntry {
    std::atomic<uint32_t> generation{0};
    bool live = false;
};

struct Table {
    std::array<std::atomic<SlotEntry*>, MAX_CHUNKS> chunks{};
    std::mutex mutex;
    std::vector<uint32_t> freeSlots;
    uint32_t nextSlot = 1;  // slot 0 stays empty: it means null
    size_t liveCount = 0;
};

Table& GetTable() {
    static Table* table = new Table();  // never destroyed: objects may outlive static destruction order
    return *table;
}

SlotEntry& SlotAt(Table& table, uint32_t slot) {
    return table.chunks[slot >> CHUNK_BITS].load(std::memory_order_acquire)[slot & (CHUNK_SIZE - 1)];
}

}  // namespace

bool ObjectTable::IsAlive(uint32_t slot, uint32_t generation) {
    if (slot == 0) return false;
    Table& table = GetTable();
    SlotEntry* chunk = table.chunks[slot >> CHUNK_BITS].load(std::memory_order_acquire);
    if (!chunk) return false;
    return chunk[slot & (CHUNK_SIZE - 1)].generation.load(std::memory_order_acquire) == generation;
}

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
        if (!table.chunks[chunkIndex].load(std::memory_order_relaxed)) {
            table.chunks[chunkIndex].store(new SlotEntry[CHUNK_SIZE], std::memory_order_release);
        }
    }
    SlotEntry& entry = SlotAt(table, slot);
    uint32_t generation = entry.generation.load(std::memory_order_relaxed) + 1;
    if (generation == 0) generation = 1;
    entry.generation.store(generation, std::memory_order_release);
    entry.live = true;
    ++table.liveCount;
    _slot = slot;
    _generation = generation;
}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
    if (_slot == 0) return;
    Table& table = GetTable();
    std::lock_guard lock(table.mutex);
    SlotEntry& entry = SlotAt(table, _slot);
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
