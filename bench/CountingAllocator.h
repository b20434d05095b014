#pragma once
// Counts every heap allocation of the process, so a benchmark can report how
// many happened inside its timed loop. Include it in exactly one file of a
// benchmark program: it replaces the global operator new and delete.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<uint64_t> allocationCount{0};
inline uint64_t Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}

// Counts the allocations made while it lives and reports them per iteration as
// the counter "allocs_per_iter".
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : _state(state), _start(Allocations()) {}
    ~AllocationCounter() {
        uint64_t made = Allocations() - _start;
        _state.counters["allocs_per_iter"] = benchmark::Counter(
            static_cast<double>(made) / static_cast<double>(std::max<int64_t>(_state.iterations(), 1)));
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& _state;
    uint64_t _start;
};

}  // namespace Bench

// The replacements pair malloc with free on purpose; GCC cannot see that through
// the replaced operators and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    Bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    std::size_t align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
