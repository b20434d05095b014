#pragma once
// What reading, writing and copying field values need besides the value: where
// we are (for error messages), how to find assets, and the references that wait
// to be resolved once the whole tree exists. Only the JSON declarations are
// included: code that looks into JSON values includes <nlohmann/json.hpp> in
// its own source file.
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

using Json = nlohmann::json;

class Object;
class Node;
struct FieldInfo;

// Finds assets named by content: {"asset": "name"} (the same bundle) or
// {"asset": "bundle/name:asset"} (a dependency). Null when there is none.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual Object* FindAsset(std::string_view reference, const TypeInfo& type) = 0;
};

struct ReadContext {
    std::string source;     // the file or bundle asset being read
    std::string nodePath;   // the node being read ("" for data assets)
    std::string fieldPath;  // the field being read, e.g. "_casesProperties[1].Component"
    AssetResolver* assets = nullptr;
    // Data from outside the content (a server answer, a cache file) may carry
    // members that no record field stands for; with this set they are skipped
    // rather than failing the read. Content keeps failing on them, so a typo
    // in a template is caught.
    bool ignoreUnknownFields = false;
    // Content places, sizes and aims things with its numbers: one NaN or
    // infinity would spread through every transform below it and stall the
    // renderer, so content refuses them. Data records may carry them.
    bool finiteNumbersOnly = false;

    // A reference that is resolved once the tree is complete.
    struct PendingRef {
        std::string path;                     // "Node/Child" or "Node/Child:Type#n"
        std::string where;                    // source, node path and field for errors
        std::function<bool(Object*)> assign;  // false when the object has the wrong type
        const TypeInfo* wanted;
    };
    std::vector<PendingRef> pending;
    // A property field (getter and setter) whose value holds tree references.
    // The getter hands out a copy that is gone once the field is read, so the
    // references cannot wait inside it: the field is read again once the tree
    // exists, its references resolved while that copy lives, and the copy is
    // then handed to the setter.
    struct PendingProperty {
        void* object;            // the object whose table holds the field
        const FieldInfo* field;  // the property
        std::string json;        // the field's value, as authored (dumped: the document may be gone)
        std::string nodePath;    // where it was read, for errors
        std::string fieldPath;
    };
    std::vector<PendingProperty> pendingProperties;

    bool HasPending() const { return !pending.empty() || !pendingProperties.empty(); }
    // Where the first waiting reference was read, for errors.
    std::string FirstPendingWhere() const;

    std::string Where() const;
    [[noreturn]] void Fail(std::string_view message) const;
};

struct WriteContext {
    // When set, references to nodes and components below it are written as paths.
    const Node* root = nullptr;
};

struct CopyContext {
    // Originals mapped to their copies, sorted by original (see Sort); references
    // to anything else are kept. One list rather than a tree: a copy of a large
    // template maps thousands of objects, and a node a pair would allocate each.
    std::vector<std::pair<const Object*, Object*>> remap;
    void Add(const Object* original, Object* copy) { remap.emplace_back(original, copy); }
    // Call once every pair is added, before the first Remap.
    void Sort() { std::sort(remap.begin(), remap.end()); }
    Object* Remap(Object* original) const {
        auto it = std::lower_bound(remap.begin(), remap.end(), original,
                                   [](const auto& entry, const Object* key) { return entry.first < key; });
        return it == remap.end() || it->first != original ? original : it->second;
    }
};

// Appends ".name" or "[index]" to the field path for the duration of a scope.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string_view name)
        : _context(context), _length(context.fieldPath.size()) {
        if (!_context.fieldPath.empty()) _context.fieldPath += '.';
        _context.fieldPath += name;
    }
    FieldScope(ReadContext& context, size_t index) : _context(context), _length(context.fieldPath.size()) {
        // Written in place: a scope opens for every component and list item read.
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
        _context.fieldPath += '[';
        _context.fieldPath.append(digits, end);
        _context.fieldPath += ']';
    }
    ~FieldScope() { _context.fieldPath.resize(_length); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& _context;
    size_t _length;
};

}  // namespace Engine
