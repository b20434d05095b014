#pragma once
// An ordered list of listeners with a snapshot rule: a notification calls the
// members the list had when it began; adding or removing during it takes effect
// from the next one, and a listener may remove itself or others safely. The same
// listener may be added twice (and is then called twice); Remove takes out the
// most recently added equal one. Steady-state notification allocates nothing.
// Single-threaded: owned and called on the main thread.
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept : _block(other._block) { other._block = nullptr; }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Release(_block);
            _block = other._block;
            other._block = nullptr;
        }
        return *this;
    }
    ~Event() { Release(_block); }

    void Add(Listener listener) { Writable().push_back(std::move(listener)); }

    // Removes the most recently added listener equal to `listener`; false when none is.
    bool Remove(const Listener& listener) {
        if (!_block) return false;
        for (size_t i = _block->items.size(); i-- > 0;) {
            if (_block->items[i] == listener) {
                auto& items = Writable();
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool Contains(const Listener& listener) const {
        if (!_block) return false;
        for (const Listener& item : _block->items) {
            if (item == listener) return true;
        }
        return false;
    }

    void Clear() {
        if (_block) Writable().clear();
    }
    size_t Count() const { return _block ? _block->items.size() : 0; }
    bool Empty() const { return Count() == 0; }

    // Calls every member in order. An exception from a listener stops the rest of
    // this notification and reaches the caller.
    void Invoke(Args... args) const {
        Block* block = _block;
        if (!block || block->items.empty()) return;
        ++block->refs;
        struct Hold {
            Block* block;
            ~Hold() { Release(block); }
        } hold{block};
        for (const Listener& listener : block->items) listener(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

private:
    struct Block {
        uint32_t refs = 1;
        std::vector<Listener> items;
    };

    static void Release(Block* block) {
        if (block && --block->refs == 0) delete block;
    }

    // The member list, copied first when a notification holds the current one.
    std::vector<Listener>& Writable() {
        if (!_block) {
            _block = new Block();
        } else if (_block->refs > 1) {
            Block* copy = new Block();
            copy->items = _block->items;
            Release(_block);
            _block = copy;
        }
        return _block->items;
    }

    Block* _block = nullptr;
};

}  // namespace Engine
