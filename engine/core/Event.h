#pragma once
// An ordered list of listeners with a snapshot rule: a notification calls the
// members the list had when it began; adding or removing during it takes effect
// from the next one, and a listener may remove itself or others safely. The same
// listener may be added twice (and is then called twice); Remove takes out the
// most recently added equal one. Connect() adds and returns the Connection that
// owns the membership; a disconnected listener, or one whose receiver object was
// destroyed, is skipped even by a notification in progress. Steady-state
// notification allocates nothing. Single-threaded: owned and called on the main
// thread.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept : _block(std::exchange(other._block, nullptr)) { MoveLinks(this); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            MoveLinks(nullptr);
            Release(_block);
            _block = std::exchange(other._block, nullptr);
            MoveLinks(this);
        }
        return *this;
    }
    ~Event() {
        MoveLinks(nullptr);
        Release(_block);
    }

    void Add(Listener listener) { Writable().push_back(Entry(std::move(listener), nullptr)); }

    // Adds `listener` for as long as the returned connection lasts.
    Connection Connect(Listener listener) {
        auto* link = new ConnectionLink(this, &Detach);  // one reference for the connection
        link->Retain();                                  // and one for the entry
        Writable().push_back(Entry(std::move(listener), link));
        return Connection(link);
    }

    // Removes the most recently added listener equal to `listener`; false when none is.
    bool Remove(const Listener& listener) {
        if (!_block) return false;
        for (size_t i = _block->items.size(); i-- > 0;) {
            if (_block->items[i].listener == listener) {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }

    bool Contains(const Listener& listener) const {
        if (!_block) return false;
        for (const Entry& item : _block->items) {
            if (item.listener == listener) return true;
        }
        return false;
    }

    void Clear() {
        if (!_block) return;
        MoveLinks(nullptr);
        Writable().clear();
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
        for (const Entry& entry : block->items) {
            if (entry.Live()) entry.listener(args...);
        }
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
    // A member and the connection that owns it, if any; copies share the link.
    struct Entry {
        Listener listener;
        ConnectionLink* link;

        Entry(Listener l, ConnectionLink* connection) : listener(std::move(l)), link(connection) {}
        Entry(const Entry& other) : listener(other.listener), link(other.link) {
            if (link) link->Retain();
        }
        Entry(Entry&& other) noexcept
            : listener(std::move(other.listener)), link(std::exchange(other.link, nullptr)) {}
        Entry& operator=(const Entry& other) {
            if (this != &other) {
                Entry copy(other);
                *this = std::move(copy);
            }
            return *this;
        }
        Entry& operator=(Entry&& other) noexcept {
            if (this != &other) {
                ConnectionLink::Release(link);
                listener = std::move(other.listener);
                link = std::exchange(other.link, nullptr);
            }
            return *this;
        }
        ~Entry() { ConnectionLink::Release(link); }

        bool Live() const { return (!link || !link->Ended()) && listener.IsReceiverAlive(); }
    };

    struct Block {
        uint32_t refs = 1;
        std::vector<Entry> items;
    };

    static void Release(Block* block) {
        if (block && --block->refs == 0) delete block;
    }

    static void Detach(void* list, const ConnectionLink* link) {
        auto* self = static_cast<Event*>(list);
        const std::vector<Entry>& items = self->_block->items;
        for (size_t i = items.size(); i-- > 0;) {
            if (items[i].link == link) {
                self->EraseAt(i);
                return;
            }
        }
    }

    void EraseAt(size_t index) {
        auto& items = Writable();
        if (ConnectionLink* link = items[index].link) link->MoveList(nullptr);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Tells this list's connections where it lives now (null: it is gone).
    void MoveLinks(Event* list) {
        if (!_block) return;
        for (Entry& entry : _block->items) {
            if (entry.link) entry.link->MoveList(list);
        }
    }

    // The member list, copied first when a notification holds the current one.
    std::vector<Entry>& Writable() {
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
