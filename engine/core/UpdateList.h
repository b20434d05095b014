#pragma once
// An ordered list of per-frame members (pointers) walked once a frame. Removal
// during a walk only marks the entry; the walk passes over marked entries and
// the list is swept when the outermost walk ends, so a member removing itself
// (or another) never shifts the rest and none misses its turn. Nothing is
// copied per frame; the walk allocates nothing.
//   _list.Add(this);  ...  _list.Walk([](IUpdate* u) { u->Update(); }, Appended::Visit);
// Single-threaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

template <class T>
class UpdateList {
public:
    // Whether members added during a walk get their turn in that same walk.
    enum class Appended : uint8_t { Visit, Wait };

    // Appends `member`; added twice, it has two turns a walk.
    void Add(T* member) {
        _members.push_back(member);
        ++_count;
    }
    // Takes out the first occurrence; false when there is none.
    bool Remove(T* member) {
        auto it = std::find(_members.begin(), _members.end(), member);
        if (!member || it == _members.end()) return false;
        --_count;
        if (_walking > 0) {
            *it = nullptr;
            _marked = true;
        } else {
            _members.erase(it);
        }
        return true;
    }
    bool Contains(const T* member) const {
        return member && std::find(_members.begin(), _members.end(), member) != _members.end();
    }
    void Clear() {
        if (_walking > 0) {
            std::fill(_members.begin(), _members.end(), nullptr);
            _marked = true;
        } else {
            _members.clear();
        }
        _count = 0;
    }
    // Members not removed.
    size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    void Reserve(size_t capacity) { _members.reserve(capacity); }

    // Calls `visit(member)` for every member in order, reading the length again
    // at every step when `appended` is Visit.
    template <class F>
    void Walk(F&& visit, Appended appended) {
        ++_walking;
        struct Sweep {
            UpdateList& list;
            ~Sweep() {
                if (--list._walking == 0 && list._marked) {
                    std::erase(list._members, nullptr);
                    list._marked = false;
                }
            }
        } sweep{*this};
        const size_t fixed = _members.size();
        for (size_t i = 0; i < (appended == Appended::Visit ? _members.size() : fixed); ++i) {
            if (T* member = _members[i]) visit(member);
        }
    }

private:
    std::vector<T*> _members;
    size_t _count = 0;
    uint32_t _walking = 0;
    bool _marked = false;
};

}  // namespace Engine
