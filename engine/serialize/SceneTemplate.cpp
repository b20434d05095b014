/*
 * Builds node trees and data assets from JSON documents, and copies finished trees into scenes.
 * Reading goes from the document's own assets to the nodes, depth first; references to nodes are
 * only collected in the ReadContext and are resolved once the whole tree exists, after which the
 * OnAfterRead hooks run. The same context carries the node and field paths that error messages
 * name. Instantiating clones in two passes, first the structure and then the fields, so that the
 * table pairing originals with copies is complete before any field is copied.
 */
#include "engine/serialize/SceneTemplate.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/IAfterRead.h"

namespace Engine {

namespace {

// Compared for equality, so a document with a lower number is refused just like one with a higher
// number. Templates and standalone data assets share it.
constexpr int FORMAT_VERSION = 1;

// The result points into `object` and is good only while that document lives. A member written as
// null still gives a pointer, to a null value; only an absent one gives nullptr.
const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

void ReadVector3(const Json& json, Vector3& value, ReadContext& context, const char* name) {
    FieldScope scope(context, name);
    ValueOps<Vector3>::Get().read(&value, json, context);
}

// A component's field values; a type without a field table takes none.
void ReadComponentFields(Component& component, const TypeInfo& type, const Json& fields,
                         ReadContext& context) {
    const FieldTable* table = FieldTable::Of(type);
    if (!table) {
        // An empty "fields" object passes even for a type without a table; one with content is an
        // error, so authored values are not dropped silently.
        if (!fields.empty()) context.Fail("\"" + std::string(type.Name()) + "\" has no authored fields");
        return;
    }
    table->Read(&component, fields, context);
}

// Finds each of `names` among the members of `object` in one walk over them;
// returns the first member that is none of them (null when there is none).
template <size_t N>
const std::string* Members(const Json& object, const std::string_view (&names)[N], const Json* (&found)[N]) {
    const std::string* unknown = nullptr;
    // Callers test these slots for null to learn whether a member was given, so they are cleared
    // before the walk. found[i] belongs to names[i].
    for (const Json*& member : found) member = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        // N stands for "no match": it keeps the inner loop going and is out of range as a slot.
        size_t match = N;
        for (size_t i = 0; i < N && match == N; ++i) {
            if (key == names[i]) match = i;
        }
        if (match < N) {
            found[match] = &it.value();
        } else if (!unknown) {
            // Only the first unknown key is kept, but the walk goes on, so `found` is complete
            // even when an unknown key is returned. ReadComponent relies on this: it reports a bad
            // "type" before it reports the unknown key.
            unknown = &key;
        }
    }
    return unknown;
}

void ReadComponent(Node& node, const Json& json, ReadContext& context, size_t index) {
    FieldScope scope(context, "components");
    FieldScope item(context, index);
    // The two scopes above put "components" and the index into the field path, so the errors from
    // here on name the component at fault.
    if (!json.is_object()) detail::FailKind(context, "a component object", json);
    static constexpr std::string_view KEYS[] = {"type", "fields", "enabled"};
    const Json* members[3];
    const std::string* unknown = Members(json, KEYS, members);
    const Json* typeName = members[0];
    if (!typeName || !typeName->is_string()) context.Fail("a component needs a \"type\"");
    const std::string& name = typeName->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) context.Fail("unknown component type \"" + Text::Excerpt(name) + "\"");
    // Both conditions are needed: the type may be registered without being a component, or be a
    // component that cannot be created by type. They are checked before the node is touched.
    if (!Component::StaticType().IsAssignableFrom(*type) || !type->CanCreate()) {
        context.Fail("\"" + Text::Excerpt(name) + "\" is not a component that content can create");
    }
    if (unknown) context.Fail("unknown component key \"" + Text::Excerpt(*unknown) + "\"");
    // The component joins the node before its fields are read, so its setters run on an attached
    // component, with "enabled" already applied. ReadRect does it the other way round.
    Component* component = node.AddComponent(*type);
    if (const Json* enabled = members[2]) {
        if (!enabled->is_boolean()) detail::FailKind(context, "a boolean \"enabled\"", *enabled);
        component->SetEnabled(enabled->get<bool>());
    }
    if (const Json* fields = members[1]) ReadComponentFields(*component, *type, *fields, context);
}

// Interface placement: the rectangle component, always first on its node. Its
// fields are read in place, as the first component's would be, but before it
// joins the node: its setters then only keep their values, and OnFieldsRead
// places the node once instead of after each value (each placement asks every
// ancestor rectangle for its size).
void ReadRect(Node& node, const Json& fields, ReadContext& context) {
    FieldScope scope(context, "components");
    FieldScope item(context, size_t{0});
    const TypeInfo* type = TypeRegistry::Find("RectTransform");
    if (!type) context.Fail("unknown component type \"RectTransform\"");
    // CreateObject's result is cast without a further check below, so the type has to be known as
    // a component here.
    if (!Component::StaticType().IsAssignableFrom(*type)) {
        context.Fail("\"RectTransform\" is not a component that content can create");
    }
    // Owned here until the node takes it over; if reading a field throws, the component is
    // destroyed without having been on the node.
    std::unique_ptr<Component> rect(static_cast<Component*>(type->CreateObject()));
    ReadComponentFields(*rect, *type, fields, context);
    node.AddComponent(std::move(rect))->OnFieldsRead();
}

void ReadNode(Node& node, const Json& json, ReadContext& context) {
    if (!json.is_object()) detail::FailKind(context, "a node object", json);
    static constexpr std::string_view KEYS[] = {"name",  "active", "position",   "rotation",
                                                "scale", "rect",   "components", "children"};
    // The slots follow the order of KEYS, and the numbers used below depend on it: members[2] is
    // "position", members[7] is "children". A new key needs a slot here too, or the call to
    // Members does not compile. "name" is accepted but not read here, since the caller has already
    // given it to the node's constructor.
    const Json* members[8];
    if (const std::string* unknown = Members(json, KEYS, members))
        context.Fail("unknown node key \"" + Text::Excerpt(*unknown) + "\"");
    if (const Json* active = members[1]) {
        if (!active->is_boolean()) detail::FailKind(context, "a boolean \"active\"", *active);
        node.SetActive(active->get<bool>());
    }
    Vector3 value;
    if (const Json* position = members[2]) {
        ReadVector3(*position, value, context, "position");
        node.SetLocalPosition(value);
    }
    if (const Json* rotation = members[3]) {
        ReadVector3(*rotation, value, context, "rotation");
        node.SetLocalEulerAngles(value);
    }
    if (const Json* scale = members[4]) {
        ReadVector3(*scale, value, context, "scale");
        node.SetLocalScale(value);
    }
    // Has to come before "components", so that the rectangle ends up as the node's first
    // component.
    if (const Json* rect = members[5]) {
        ReadRect(node, *rect, context);
    }
    if (const Json* components = members[6]) {
        if (!components->is_array()) detail::FailKind(context, "an array of components", *components);
        for (size_t i = 0; i < components->size(); ++i) ReadComponent(node, (*components)[i], context, i);
    }
    if (const Json* children = members[7]) {
        if (!children->is_array()) detail::FailKind(context, "an array of children", *children);
        for (size_t i = 0; i < children->size(); ++i) {
            const Json& childJson = (*children)[i];
            // Used when the child has no name. A child that is not an object also gets this far
            // and is refused by ReadNode, which then reports it under the child's path.
            std::string_view name = "Node";
            if (childJson.is_object()) {
                if (const Json* n = Member(childJson, "name")) {
                    if (!n->is_string()) {
                        context.Fail("child " + std::to_string(i) + " has a name that is not text");
                    }
                    name = n->get_ref<const std::string&>();
                }
            }
            // Attached before it is read, so the parent owns it from the start and a failure
            // deeper down frees it along with the rest of the tree.
            Node* child = node.AddChild(std::make_unique<Node>(name));
            // The path grows and shrinks in place, as the field path does.
            const size_t length = context.nodePath.size();
            if (length) context.nodePath += '/';
            context.nodePath += name;
            ReadNode(*child, childJson, context);
            // Under "Root" the length is 4: a child "Menu" makes the path "Root/Menu" while it is
            // read, and the cut to 4 leaves "Root" for the next child.
            context.nodePath.resize(length);
        }
    }
}

// "Path[:Type[#n]]" relative to the template root.
Object* ResolvePath(Node& root, std::string_view reference, std::string& problem) {
    // "Menu/Title:Label#1" splits into path "Menu/Title", type "Label" and index 1, the second
    // matching component of that node. Without "#n" the index stays 0, the first match. ":Label"
    // has an empty path and so looks on the root itself, and "Menu/Title" alone gives the node. On
    // failure the result is null and `problem` says why.
    std::string_view path = reference;
    std::string_view typeName;
    int index = 0;
    size_t colon = reference.find(':');
    if (colon != std::string_view::npos) {
        path = reference.substr(0, colon);
        typeName = reference.substr(colon + 1);
        size_t hash = typeName.find('#');
        if (hash != std::string_view::npos) {
            std::string_view number = typeName.substr(hash + 1);
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
            // The comparison with the end refuses trailing characters, as in "1x". An empty number
            // and one too large for int come back as an error code, while "-1" parses and needs
            // its own test.
            if (error != std::errc() || end != number.data() + number.size() || index < 0) {
                problem = "bad component index in \"" + std::string(reference) + "\"";
                return nullptr;
            }
            typeName = typeName.substr(0, hash);
        }
    }
    Node* node = (path.empty() || path == ".") ? &root : root.Find(path);
    if (!node) {
        problem = "no node \"" + Text::Excerpt(path) + "\"";
        return nullptr;
    }
    if (typeName.empty()) return node;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        problem = "unknown type \"" + std::string(typeName) + "\"";
        return nullptr;
    }
    int seen = 0;
    for (const auto& component : node->Components()) {
        // `seen` advances only on a component that matches, derived types included, so the index
        // counts matches and not positions: with components A, Label, B, Label, "#1" gives the
        // fourth.
        if (type->IsAssignableFrom(component->GetType()) && seen++ == index) return component.get();
    }
    problem = "node \"" + Text::Excerpt(path) + "\" has no " + std::string(typeName) +
              (index ? " #" + std::to_string(index) : std::string());
    return nullptr;
}

void ResolvePending(Node& root, ReadContext& context) {
    // References are kept as paths until now because they may point forward, to nodes that had not
    // been read when the field was. A path that leads nowhere and an object of the wrong type both
    // end the read with the place where the reference was written.
    for (auto& pending : context.pending) {
        std::string problem;
        Object* object = ResolvePath(root, pending.path, problem);
        if (!object)
            throw ContentError(pending.where + ": reference \"" + Text::Excerpt(pending.path) +
                               "\": " + problem);
        if (!pending.assign(object)) {
            throw ContentError(pending.where + ": reference \"" + Text::Excerpt(pending.path) + "\" is a " +
                               std::string(object->GetType().Name()) + ", not a " +
                               std::string(pending.wanted->Name()));
        }
    }
    // This function is entered again below with the same context, and what is already assigned
    // must not be resolved a second time.
    context.pending.clear();
    // Property fields holding references: read again now that the tree exists,
    // resolving their references (and those of properties inside them) while
    // the getter's copy lives; the setter then gets it whole.
    std::vector<ReadContext::PendingProperty> properties = std::move(context.pendingProperties);
    // The entries are held in a local list because the reads below may record new ones in the
    // context. The nested call then takes only those; looping over the context's own list would
    // let it grow under the loop and bring the same entries up again.
    context.pendingProperties.clear();
    for (const auto& property : properties) {
        // The paths of the original read are put back, so that an error in this second read names
        // the place where the property was authored.
        context.nodePath = property.nodePath;
        context.fieldPath = property.fieldPath;
        const Json value = Json::parse(property.json);
        property.field->Visit(property.object, [&](void* target) {
            property.field->ops->read(target, value, context);
            // The references just read are to be stored inside `target`, so they have to be
            // resolved before this function returns.
            ResolvePending(root, context);
            return true;
        });
    }
}

Json ParseDocument(std::string_view text, std::string_view source) {
    Result<Json> document = JsonReader::Parse(text, source);
    // The parser reports failure through its Result; from here on it is an exception, like the
    // other content errors in this code.
    if (!document) throw ContentError(document.Error());
    return std::move(*document);
}

void CheckFormat(const Json& document, ReadContext& context) {
    if (!document.is_object()) context.Fail("a template document is a JSON object");
    const Json* format = Member(document, "format");
    // Has to be written as an integer: 1 passes, while 1.0 and "1" are refused.
    if (!format || !format->is_number_integer() || format->get<int>() != FORMAT_VERSION) {
        context.Fail("\"format\" must be " + std::to_string(FORMAT_VERSION));
    }
}

size_t CountObjects(const Node& node) {
    // A root with two components and one bare child gives (1 + 2) + 1 = 4. Destroyed objects are
    // counted as well, so for a clone this is an upper bound, good enough for reserving space.
    size_t count = 1 + node.Components().size();
    for (const auto& child : node.Children()) count += CountObjects(*child);
    return count;
}

// Pairs each live object of the original with its copy. The copy was made from
// the live components and children only (CopyStructure), so destroyed ones the
// original still holds until the end of the frame are skipped here too.
void CollectObjects(const Node& original, Node& copy, CopyContext& context) {
    context.Add(&original, &copy);
    const auto& copyComponents = copy.Components();
    // `target` moves only past live components. With A, a destroyed B and C in the original, the
    // copy holds A and C, so C at position 2 is paired with the copy's position 1.
    size_t target = 0;
    for (const auto& component : original.Components()) {
        if (!component->IsAlive()) continue;
        if (target == copyComponents.size()) break;
        context.Add(component.get(), copyComponents[target++].get());
    }
    size_t copyIndex = 0;
    for (const auto& child : original.Children()) {
        if (!child->IsAlive()) continue;
        if (copyIndex == copy.ChildCount()) break;
        CollectObjects(*child, *copy.Child(copyIndex++), context);
    }
}

// Copies what the node and component base hold: names, active and enabled flags, and placement.
// Authored fields wait for CopyFields, since a reference may point to a node whose copy has not
// been made yet.
std::unique_ptr<Node> CopyStructure(const Node& original) {
    auto copy = std::make_unique<Node>(original.Name());
    copy->SetActive(original.ActiveSelf());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalEulerAngles(original.LocalEulerAngles());
    copy->SetLocalScale(original.LocalScale());
    for (const auto& component : original.Components()) {
        if (!component->IsAlive()) continue;
        // Created from the component's actual type, in the original's order. CollectObjects and
        // CopyFields match components by position alone, so this order must not change.
        Component* created = copy->AddComponent(component->GetType());
        created->SetEnabled(component->Enabled());
    }
    for (const auto& child : original.Children()) {
        if (child->IsAlive()) copy->AddChild(CopyStructure(*child));
    }
    return copy;
}

void CopyFields(const Node& original, Node& copy, const CopyContext& context) {
    // The copy holds the original's live components in the same order.
    size_t target = 0;
    for (const auto& component : original.Components()) {
        if (!component->IsAlive()) continue;
        Component* copied = copy.Components()[target++].get();
        // A component whose type has no field table stays as its creation left it, apart from the
        // enabled flag set by CopyStructure.
        if (const FieldTable* table = FieldTable::Of(component->GetType())) {
            table->Copy(copied, component.get(), context);
        }
    }
    size_t copyIndex = 0;
    for (const auto& child : original.Children()) {
        if (child->IsAlive()) CopyFields(*child, *copy.Child(copyIndex++), context);
    }
}

// Finds the template's own assets first, then asks the bundle's resolver.
class LocalAssetResolver : public AssetResolver {
public:
    LocalAssetResolver(AssetResolver* fallback) : _fallback(fallback) {}
    Object* FindAsset(std::string_view reference, const TypeInfo& type) override {
        // A name defined in the template hides the same name in the bundle. The fallback may be
        // null, and then an unknown name gives null.
        auto it = _assets.find(reference);
        if (it != _assets.end()) return it->second;
        return _fallback ? _fallback->FindAsset(reference, type) : nullptr;
    }
    // These pointers own nothing; FromJson holds the assets. The transparent comparison lets
    // FindAsset search with a string_view without building a string.
    std::map<std::string, Object*, std::less<>> _assets;

private:
    AssetResolver* _fallback;
};

std::unique_ptr<DataAsset> ReadDataAsset(const Json& asset, ReadContext& context) {
    if (!asset.is_object()) detail::FailKind(context, "a data asset object", asset);
    const Json* typeName = Member(asset, "type");
    if (!typeName || !typeName->is_string()) context.Fail("a data asset needs a \"type\"");
    const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
    // The registry also knows types that are not data assets, so the base class is checked before
    // the created object is cast to DataAsset.
    if (!type || !DataAsset::StaticType().IsAssignableFrom(*type) || !type->CanCreate()) {
        context.Fail("unknown data asset type \"" + Text::Excerpt(typeName->get<std::string>()) + "\"");
    }
    for (auto it = asset.begin(); it != asset.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields")
            context.Fail("unknown data asset key \"" + Text::Excerpt(it.key()) + "\"");
    }
    std::unique_ptr<DataAsset> result(static_cast<DataAsset*>(type->CreateObject()));
    if (const Json* fields = Member(asset, "fields")) {
        const FieldTable* table = FieldTable::Of(*type);
        if (!table) context.Fail("\"" + std::string(type->Name()) + "\" has no authored fields");
        table->Read(result.get(), *fields, context);
    }
    // A data asset has no node tree in which a path could be looked up. Stopping here also keeps
    // such a reference from staying in the context, where the template's tree would later resolve
    // it against its own root.
    if (context.HasPending()) {
        throw ContentError(context.FirstPendingWhere() + ": a data asset cannot refer to nodes");
    }
    // Runs once the fields are in, but before the callers set the asset's name, so a hook cannot
    // rely on the name.
    if (auto* hook = Cast<IAfterRead>(result.get())) hook->OnAfterRead();
    return result;
}

}  // namespace

void NotifyAfterRead(Node& root) {
    for (const auto& component : root.Components()) {
        if (auto* hook = Cast<IAfterRead>(component.get())) hook->OnAfterRead();
    }
    for (const auto& child : root.Children()) NotifyAfterRead(*child);
}

SceneTemplate::SceneTemplate(std::unique_ptr<Node> prototype) : _prototype(std::move(prototype)) {}

std::unique_ptr<Node> ReadNodeTree(const Json& rootJson, ReadContext& context) {
    // The name is needed before ReadNode runs, because the constructor takes it. A root that is
    // not an object keeps this default until ReadNode refuses it.
    std::string name = "Root";
    if (rootJson.is_object()) {
        if (const Json* n = Member(rootJson, "name")) {
            if (!n->is_string()) context.Fail("the root's name is not text");
            name = n->get<std::string>();
        }
    }
    auto root = std::make_unique<Node>(name);
    // The caller may already be inside a path of its own. Paths in this tree start at its root's
    // name, and the caller's path is put back on return.
    std::string saved = context.nodePath;
    context.nodePath = name;
    ReadNode(*root, rootJson, context);
    // References first, then the hooks, which may follow them. Whatever is pending in the context
    // is resolved against this root, so a caller should not bring in references meant for another
    // tree.
    ResolvePending(*root, context);
    NotifyAfterRead(*root);
    context.nodePath = saved;
    return root;
}

std::unique_ptr<SceneTemplate> SceneTemplate::FromJson(const Json& document, std::string_view source,
                                                       AssetResolver* assets) {
    ReadContext context;
    context.source = std::string(source);
    context.assets = assets;
    context.finiteNumbersOnly = true;
    CheckFormat(document, context);
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "format" && it.key() != "root" && it.key() != "assets") {
            context.Fail("unknown template key \"" + Text::Excerpt(it.key()) + "\"");
        }
    }
    const Json* root = Member(document, "root");
    if (!root) context.Fail("a template needs a \"root\" node");
    LocalAssetResolver local(assets);
    // From here on, names are looked up among the template's own assets first. The resolver lives
    // on this stack frame, as does the context that points to it.
    context.assets = &local;
    std::vector<std::unique_ptr<Object>> localAssets;
    if (const Json* definitions = Member(document, "assets")) {
        if (!definitions->is_object()) detail::FailKind(context, "an object of named assets", *definitions);
        for (auto it = definitions->begin(); it != definitions->end(); ++it) {
            FieldScope scope(context, "assets");
            FieldScope item(context, it.key());
            std::unique_ptr<DataAsset> asset = ReadDataAsset(it.value(), context);
            asset->SetName(it.key());
            // Registered only after it has been read, so an asset can refer to those read before
            // it; the name of a later one goes to the fallback resolver. Moving the owner into the
            // list on the next line leaves the object where it is, so this pointer stays good.
            local._assets[it.key()] = asset.get();
            localAssets.push_back(std::move(asset));
        }
    }
    auto result = std::make_unique<SceneTemplate>(ReadNodeTree(*root, context));
    // Fields in the tree may point to these assets, so the template takes them over and keeps them
    // alive along with its prototype.
    result->_localAssets = std::move(localAssets);
    result->SetName(std::string(source));
    return result;
}

std::unique_ptr<SceneTemplate> SceneTemplate::Parse(std::string_view text, std::string_view source,
                                                    AssetResolver* assets) {
    return FromJson(ParseDocument(text, source), source, assets);
}

std::unique_ptr<Node> CloneTree(const Node& original) {
    std::unique_ptr<Node> copy = CopyStructure(original);
    CopyContext context;
    context.remap.reserve(CountObjects(original));
    CollectObjects(original, *copy, context);
    // Sorted once, after the last pair has been added and before CopyFields uses the context.
    context.Sort();
    CopyFields(original, *copy, context);
    // The hooks run on each clone, even though those of a template's prototype already ran when it
    // was read: what a hook set up there belongs to the prototype's components.
    NotifyAfterRead(*copy);
    return copy;
}

Node* Instantiate(const Node& original, Node* parent, Scene* scene) {
    // A given scene wins, then the parent's, then the current one. A parent that is in no scene
    // does not fall back to the current one; the assertion reports it.
    if (!scene) scene = parent ? parent->GetScene() : Scene::Current();
    ENGINE_ASSERT(scene, "instantiating needs a scene");
    // The clone is complete, its hooks included, before the scene receives it. The scene takes
    // ownership, and the caller gets a plain pointer.
    return scene->Attach(CloneTree(original), parent, KeepPlacement::Local);
}

Node* Instantiate(const SceneTemplate& sceneTemplate, Node* parent, Scene* scene) {
    return Instantiate(sceneTemplate.Prototype(), parent, scene);
}

std::unique_ptr<DataAsset> DataAsset::FromJson(const Json& document, std::string_view source,
                                               AssetResolver* assets) {
    ReadContext context;
    context.source = std::string(source);
    context.assets = assets;
    context.finiteNumbersOnly = true;
    CheckFormat(document, context);
    const Json* asset = Member(document, "asset");
    if (!asset) context.Fail("a data asset needs an \"asset\" object");
    // The caller's resolver is used directly here, since a standalone asset has no local assets of
    // its own.
    std::unique_ptr<DataAsset> result = ReadDataAsset(*asset, context);
    // Named after its source, whereas an asset defined inside a template is named after its key.
    result->SetName(std::string(source));
    return result;
}

std::unique_ptr<DataAsset> DataAsset::Parse(std::string_view text, std::string_view source,
                                            AssetResolver* assets) {
    return FromJson(ParseDocument(text, source), source, assets);
}

}  // namespace Engine
