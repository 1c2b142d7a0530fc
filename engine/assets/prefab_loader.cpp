/*
 * Turns parsed prefab and scene JSON into GameObject trees. Each tree goes through BuildNode:
 * MakeBase supplies the root, either bare or a whole nested prefab, then Fill applies the node's
 * keys and recurses into its children. One BindContext serves the whole tree, and its deferred
 * work runs once, after the last field has been read. A nested prefab goes back through
 * BuildPrefab and BuildNode, so its own context has finished before the placing node edits it.
 * building_ carries the names in progress through this recursion, and faults found on the way
 * leave as DataError.
 */
#include "engine/assets/prefab_loader.h"

#include <algorithm>
#include <array>

#include "engine/assets/json_file.h"

namespace engine {
namespace {

// The order must match the Key enum in Fill, which uses a key's index here as its slot: "scale" is
// at index 4, and kScale is 4. A new key needs the same place in both.
constexpr std::array<std::string_view, 8> kObjectKeys = {"name",  "tag",      "active",     "position",
                                                         "scale", "rotation", "components", "children"};
constexpr const char* kObjectKeyList =
    "an object key (name, tag, active, position, scale, rotation, components, children, and beside \"prefab\" "
    "also overrides)";

// For faults found where no BindContext is at hand. An empty `at` means the document root and is
// printed as "/".
[[noreturn]] void Fail(const std::string& file, const std::string& at, const std::string& expected) {
  throw DataError(file, Where(at), expected);
}

std::string LastSegment(std::string_view name) {
  const auto slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string Joined(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += separator;
    out += n;
  }
  return out;
}

std::string FieldNames(const ComponentType& type) {
  std::vector<std::string> names;
  for (const auto& f : type.fields) names.push_back(f.name);
  return names.empty() ? "none" : Joined(names, ", ");
}

// The pointer of an entry of a list that is itself at `at`, for the list's own key.
std::string Entry(const std::string& at, std::string_view key, std::size_t index) {
  // With at "/children/2", key "components" and index 0 this gives "/children/2/components/0".
  return JsonPointer(JsonPointer(at, key), index);
}

}  // namespace

bool IsPrefabName(std::string_view name) {
  if (name.empty()) return false;
  while (true) {
    const auto slash = name.find('/');
    // Without a slash, find gives npos and substr takes all that is left. "ui/Button" is checked
    // as "ui", then "Button"; "ui/" leaves an empty last part, which the next line rejects.
    const auto part = name.substr(0, slash);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

PrefabLoader::PrefabLoader(const ComponentRegistry& registry, Source source, Prepare prepare)
    : registry_(registry), source_(std::move(source)), prepare_(std::move(prepare)) {}

std::unique_ptr<GameObject> PrefabLoader::Build(std::string_view name) { return BuildPrefab(name, nullptr); }

std::unique_ptr<GameObject> PrefabLoader::BuildPrefab(std::string_view name, const Site* placement) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  // With a placement, the error points at the node that named the prefab. Without one there is no
  // file yet, so the name itself stands in for it.
  if (!IsPrefabName(name)) {
    if (placement) Fail(placement->file, placement->at, "a prefab name inside the prefabs folder, found " + quoted);
    throw DataError(std::string(name), "/", "a prefab name inside the prefabs folder");
  }
  // Without this check a prefab that contains itself would recurse without end. If A places B and
  // B places A, building_ holds A and B when A comes up again, and the message reads "A -> B ->
  // A".
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
    // A prefab is only ever placed from inside another build, so `placement` is set here.
    auto chain = building_;
    chain.emplace_back(name);
    Fail(placement ? placement->file : std::string(name), placement ? placement->at : std::string(),
         "a prefab that does not contain itself (" + Joined(chain, " -> ") + ")");
  }
  PrefabFile found = source_(name);
  // A missing prefab is the placing file's fault when there is a placement; for a direct Build the
  // error names the file that was looked for.
  if (!found.json) {
    if (placement)
      Fail(placement->file, placement->at, "an existing prefab, found no " + quoted + " (" + found.file + ")");
    Fail(found.file, "", "an existing prefab file for " + quoted);
  }
  building_.emplace_back(name);
  // The destructor runs on a normal return and on a throw alike. A name left behind by a failed
  // build would make the next build of the same prefab look like a cycle.
  struct Pop {
    std::vector<std::string>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{building_};
  // Pointers start again at "" because errors below name the prefab's own file. `found` keeps the
  // JSON alive until the tree is built.
  auto root = BuildNode(found.file, *found.json, "");
  // This also holds for a root that is itself a placement: without its own "name" it takes this
  // prefab's last segment, not the name the inner prefab gave it.
  if (!found.json->contains("name")) root->SetName(LastSegment(name));
  return root;
}

// The order matters. The context needs the root to exist, prepare_ must run before any field is
// read, and the deferred work must wait until Fill has added the whole subtree, so that it can
// reach objects that come later in the file.
std::unique_ptr<GameObject> PrefabLoader::BuildNode(const std::string& file, const Json& node, const std::string& at) {
  auto root = MakeBase(file, node, at);
  BindContext ctx(file, root.get());
  if (prepare_) prepare_(ctx);
  Fill(ctx, *root, node, at);
  ctx.RunDeferred();
  return root;
}

std::vector<std::unique_ptr<GameObject>> PrefabLoader::BuildScene(const std::string& file, const Json& doc) {
  if (!doc.is_object()) Fail(file, "", "a scene: {\"name\": ..., \"roots\": [...]}");
  for (const auto& [key, value] : doc.items())
    if (key != "name" && key != "roots") Fail(file, JsonPointer("", key), "a scene key (name, roots)");
  if (doc.contains("name") && !doc["name"].is_string()) Fail(file, "/name", "text");
  std::vector<std::unique_ptr<GameObject>> roots;
  // A scene without "roots" is valid and yields an empty list.
  if (!doc.contains("roots")) return roots;
  const Json& list = doc["roots"];
  if (!list.is_array()) Fail(file, "/roots", "a list of objects");
  // Each root gets its own BindContext through BuildNode. If a later root throws, the vector frees
  // those already built.
  for (std::size_t i = 0; i < list.size(); ++i) roots.push_back(BuildNode(file, list[i], JsonPointer("/roots", i)));
  return roots;
}

// Gives Fill an object to work on. For a placement this is the finished prefab, so the keys beside
// "prefab" edit it afterwards.
std::unique_ptr<GameObject> PrefabLoader::MakeBase(const std::string& file, const Json& node, const std::string& at) {
  if (!node.is_object()) Fail(file, at, "an object");
  const auto prefab = node.find("prefab");
  if (prefab == node.end()) return std::make_unique<GameObject>();
  const std::string here = JsonPointer(at, "prefab");
  if (!prefab->is_string()) Fail(file, here, "a prefab name");
  // Site only holds references; `file` and `here` both outlive the BuildPrefab call that uses
  // them.
  const Site site{file, here};
  return BuildPrefab(prefab->get<std::string>(), &site);
}

void PrefabLoader::Fill(BindContext& ctx, GameObject& object, const Json& node, const std::string& at) {
  // One pass sorts the keys out; they are then applied in this order, whatever order the file
  // wrote them in.
  enum Key { kName, kTag, kActive, kPosition, kScale, kRotation, kComponents, kChildren, kOverrides, kCount };
  // A slot left null means the key is absent. Its setter is then not called, so a placed prefab
  // keeps its own value.
  std::array<const Json*, kCount> found{};
  const bool placed = node.contains("prefab");
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const auto known = std::find(kObjectKeys.begin(), kObjectKeys.end(), key);
    if (known != kObjectKeys.end()) {
      found[static_cast<std::size_t>(known - kObjectKeys.begin())] = &*it;
    } else if (placed && key == "overrides") {
      // "overrides" is accepted only beside "prefab"; on a plain object it falls through to the
      // unknown key error.
      found[kOverrides] = &*it;
    } else if (!(placed && key == "prefab")) {
      // "prefab" needs no slot because MakeBase has already used it.
      ctx.Fail(JsonPointer(at, key), kObjectKeyList);
    }
  }
  if (const Json* v = found[kName]) {
    std::string name;
    FieldTraits<std::string>::Read(*v, name, ctx, JsonPointer(at, "name"));
    object.SetName(std::move(name));
  }
  if (const Json* v = found[kTag]) {
    std::string tag;
    FieldTraits<std::string>::Read(*v, tag, ctx, JsonPointer(at, "tag"));
    object.SetTag(std::move(tag));
  }
  if (const Json* v = found[kActive]) {
    bool active = true;
    FieldTraits<bool>::Read(*v, active, ctx, JsonPointer(at, "active"));
    object.SetActive(active);
  }
  if (const Json* v = found[kPosition]) {
    Vec2 p;
    FieldTraits<Vec2>::Read(*v, p, ctx, JsonPointer(at, "position"));
    object.SetLocalPosition(p);
  }
  if (const Json* v = found[kScale]) {
    // A single number scales both axes: 2 becomes {2, 2}.
    if (v->is_number()) {
      const float s = v->get<float>();
      object.SetLocalScale({s, s});
    } else {
      // Checked before the Vec2 read so that the message names both accepted forms.
      if (!v->is_array()) ctx.Fail(JsonPointer(at, "scale"), "a number or [x, y]");
      Vec2 s;
      FieldTraits<Vec2>::Read(*v, s, ctx, JsonPointer(at, "scale"));
      object.SetLocalScale(s);
    }
  }
  if (const Json* v = found[kRotation]) {
    float degrees = 0.0f;
    FieldTraits<float>::Read(*v, degrees, ctx, JsonPointer(at, "rotation"));
    object.SetLocalRotation(degrees);
  }
  // On a placement these are added to the components the prefab brought; they do not replace them.
  // The same goes for "children" below.
  if (const Json* v = found[kComponents]) {
    if (!v->is_array()) ctx.Fail(JsonPointer(at, "components"), "a list of components");
    for (std::size_t i = 0; i < v->size(); ++i) AddComponentNode(ctx, object, (*v)[i], Entry(at, "components", i));
  }
  if (const Json* v = found[kChildren]) {
    if (!v->is_array()) ctx.Fail(JsonPointer(at, "children"), "a list of objects");
    for (std::size_t i = 0; i < v->size(); ++i) {
      const std::string here = Entry(at, "children", i);
      // The object owns the child before it is filled, and the returned pointer only borrows it.
      // The child shares ctx, so its references resolve in this tree and its deferred work waits
      // for the root's BuildNode.
      GameObject* child = object.AddChild(MakeBase(ctx.file(), (*v)[i], here));
      Fill(ctx, *child, (*v)[i], here);
    }
  }
  // Applied last, so overrides win over the fields read above. Children have been filled by now
  // with their own overrides, so where both set the same field the outer placement has the final
  // word.
  if (const Json* v = found[kOverrides]) ApplyOverrides(ctx, object, *v, JsonPointer(at, "overrides"));
}

void PrefabLoader::AddComponentNode(BindContext& ctx, GameObject& object, const Json& node, const std::string& at) {
  if (!node.is_object() || !node.contains("type")) ctx.Fail(at, "a component: {\"type\": NAME, fields ...}");
  const ComponentType& type = FindType(ctx, node["type"], JsonPointer(at, "type"));
  // Added before its fields are read, so that setters may look at their object.
  Component* component = object.AddComponent(type.make());
  ReadFields(ctx, type, *component, node, at);
}

void PrefabLoader::ApplyOverrides(BindContext& ctx, GameObject& instance, const Json& overrides,
                                  const std::string& at) {
  if (!overrides.is_object()) ctx.Fail(at, "an object of \"[path:]Type\": {fields}");
  for (const auto& [key, fields] : overrides.items()) {
    const std::string here = JsonPointer(at, key);
    // The last colon splits the key, so the path itself may contain colons. "Panel/Label:Text"
    // gives path "Panel/Label" and type "Text"; plain "Text" has no path and means the placed
    // root.
    const auto colon = key.rfind(':');
    const std::string path = colon == std::string::npos ? std::string() : key.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    GameObject* target = path.empty() ? &instance : instance.Find(path);
    if (!target) ctx.Fail(here, "an object of the placed prefab, found no \"" + path + "\"");
    // typeName becomes a temporary Json for this call. The returned reference points at the
    // registry's entry, not into that temporary.
    const ComponentType& type = FindType(ctx, typeName, here);
    // Yields the first component of the type, so when an object has two of them an override
    // reaches only the first.
    Component* component = FindComponent(*target, type);
    if (!component)
      ctx.Fail(here, "a " + typeName + " on \"" + (path.empty() ? instance.name() : path) + "\", it has none");
    if (!fields.is_object()) ctx.Fail(here, "an object of " + typeName + " fields");
    ReadFields(ctx, type, *component, fields, here);
  }
}

void PrefabLoader::ReadFields(BindContext& ctx, const ComponentType& type, Component& component, const Json& fields,
                              const std::string& at) {
  // Pairs of a field's index in type.fields and its value. If the file writes the field at index 2
  // before the one at index 0, sorting the pairs puts index 0 first.
  std::vector<std::pair<std::size_t, const Json*>> present;
  present.reserve(fields.size());
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // Not a field: AddComponentNode has already used it to choose the component type.
    if (it.key() == "type") continue;
    const FieldInfo* field = type.FindField(it.key());
    if (!field) ctx.Fail(JsonPointer(at, it.key()), "a field of " + type.name + " (" + FieldNames(type) + ")");
    // The subtraction gives an index only because FindField returns a pointer into type.fields.
    present.emplace_back(static_cast<std::size_t>(field - type.fields.data()), &*it);
  }
  // In the order the type declares its fields, so that a setter may rely on earlier ones.
  std::sort(present.begin(), present.end());
  for (const auto& [index, value] : present) {
    const FieldInfo& field = type.fields[index];
    field.read(component, *value, ctx, JsonPointer(at, field.name));
  }
}

// Throws instead of returning null, so callers use the result unchecked.
const ComponentType& PrefabLoader::FindType(const BindContext& ctx, const Json& name, const std::string& at) const {
  if (!name.is_string()) ctx.Fail(at, "a component type name");
  const std::string& text = name.get_ref<const std::string&>();
  const ComponentType* type = registry_.Find(text);
  if (!type) ctx.Fail(at, "a registered component type, found \"" + text + "\"");
  return *type;
}

Component* PrefabLoader::FindComponent(GameObject& object, const ComponentType& type) {
  // The registry knows how to make a type, not how to recognise one: a sample tells its C++ type.
  auto it = typeIds_.find(&type);
  if (it == typeIds_.end()) {
    // Made once per type, only to read its dynamic type, and dropped at the end of this block.
    const auto sample = type.make();
    const Component& ref = *sample;
    it = typeIds_.emplace(&type, std::type_index(typeid(ref))).first;
  }
  for (const auto& c : object.components()) {
    const Component& ref = *c;
    // An exact match of the dynamic type: a component of a class derived from it does not count.
    if (std::type_index(typeid(ref)) == it->second) return c.get();
  }
  return nullptr;
}

}  // namespace engine
