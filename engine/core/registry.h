#pragma once
// The field-binding registry: every component type that data files may name registers here,
// with its fields (name, type, default), once, beside its class:
//
//   class Hint : public Component {
//    public:
//     static void Describe(ComponentFields<Hint>& f) {
//       f.Add("text", &Hint::text).Add("delay", &Hint::delay).Add("target", &Hint::target);
//     }
//     std::string text;
//     float delay = 0.5f;            // the member's initial value is the field's default
//     Handle<GameObject> target;     // written in a file as a path relative to the prefab root
//   };
//   registry.Add<Hint>("Hint");
//
// Field types are whatever FieldTraits<T> knows: bool, int, float, double, std::string, Vec2,
// Color, Handle<GameObject>, Handle<T> of a component, std::vector of any of these, and what
// other modules add by specialising FieldTraits (audio clips, sprites ...).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;

// A bad value in a data file: where (file, JSON path) and what was expected.
class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& jsonPath, const std::string& expected)
      : std::runtime_error(file + ": at " + jsonPath + ": expected " + expected),
        file_(file),
        path_(jsonPath),
        expected_(expected) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return path_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, path_, expected_;
};

// What a field reader can see while one prefab or scene file is being bound.
class BindContext {
 public:
  BindContext(std::string file, GameObject* root) : file_(std::move(file)), root_(root) {}
  const std::string& file() const { return file_; }
  GameObject* root() const { return root_; }
  [[noreturn]] void Fail(const std::string& jsonPath, const std::string& expected) const {
    throw DataError(file_, jsonPath, expected);
  }
  // References are resolved once the whole tree exists; the loader runs these in order.
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  void RunDeferred() {
    for (auto& fn : deferred_) fn();
    deferred_.clear();
  }
  // The object a reference path names, relative to the root ("" or "." is the root itself).
  GameObject* Resolve(std::string_view path) const {
    if (path.empty() || path == ".") return root_;
    return root_ ? root_->Find(path) : nullptr;
  }
  // Modules may hang look-ups of their own here (the sprite or clip catalogue ...).
  template <class T>
  T* Get() const {
    auto it = services_.find(typeid(T).name());
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void Set(T* service) {
    services_[typeid(T).name()] = service;
  }

 private:
  std::string file_;
  GameObject* root_;
  std::vector<std::function<void()>> deferred_;
  std::map<std::string, void*> services_;
};

// How one C++ type is read from JSON and written back (for defaults and listings).
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr const char* kName = "boolean";
  static void Read(const Json& j, bool& out, BindContext& ctx, const std::string& at) {
    if (!j.is_boolean()) ctx.Fail(at, kName);
    out = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
};

template <>
struct FieldTraits<int> {
  static constexpr const char* kName = "integer";
  static void Read(const Json& j, int& out, BindContext& ctx, const std::string& at) {
    if (!j.is_number_integer()) ctx.Fail(at, kName);
    const auto wide = j.get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX || (j.is_number_unsigned() && j.get<unsigned long long>() > INT32_MAX))
      ctx.Fail(at, "an integer between -2147483648 and 2147483647");
    out = static_cast<int>(wide);
  }
  static Json Write(const int& v) { return v; }
};

// Floating-point fields (float, double) take any JSON number.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kName = "number";
  static void Read(const Json& j, T& out, BindContext& ctx, const std::string& at) {
    if (!j.is_number()) ctx.Fail(at, kName);
    out = j.get<T>();
  }
  static Json Write(const T& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr const char* kName = "text";
  static void Read(const Json& j, std::string& out, BindContext& ctx, const std::string& at) {
    if (!j.is_string()) ctx.Fail(at, kName);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr const char* kName = "[x, y]";
  static void Read(const Json& j, Vec2& out, BindContext& ctx, const std::string& at) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.Fail(at, kName);
    out = {j[0].get<float>(), j[1].get<float>()};
  }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a] with components 0..1.
template <>
struct FieldTraits<Color> {
  static constexpr const char* kName = "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
  static void Read(const Json& j, Color& out, BindContext& ctx, const std::string& at);
  static Json Write(const Color& v);
};

template <>
struct FieldTraits<Handle<GameObject>> {
  static constexpr const char* kName = "an object path relative to the prefab root";
  static void Read(const Json& j, Handle<GameObject>& out, BindContext& ctx, const std::string& at) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(at, kName);
    const std::string path = j.get<std::string>();
    ctx.Defer([&out, path, &ctx, at] {
      GameObject* o = ctx.Resolve(path);
      if (!o) ctx.Fail(at, "an existing object, found no \"" + path + "\"");
      out = o;
    });
  }
  static Json Write(const Handle<GameObject>& v) { return v ? Json(v->name()) : Json(); }
};

// A component reference: the path of its object; the first component of that type on it.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kName = "an object path relative to the prefab root";
  static void Read(const Json& j, Handle<T>& out, BindContext& ctx, const std::string& at) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(at, kName);
    const std::string path = j.get<std::string>();
    ctx.Defer([&out, path, &ctx, at] {
      GameObject* o = ctx.Resolve(path);
      if (!o) ctx.Fail(at, "an existing object, found no \"" + path + "\"");
      T* c = o->GetComponent<T>();
      if (!c) ctx.Fail(at, "an object with the referenced component, \"" + path + "\" has none");
      out = c;
    });
  }
  static Json Write(const Handle<T>& v) { return v ? Json(v->gameObject().name()) : Json(); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kName = "a list";
  static void Read(const Json& j, std::vector<T>& out, BindContext& ctx, const std::string& at) {
    if (!j.is_array()) ctx.Fail(at, std::string("a list of ") + FieldTraits<T>::kName);
    // References resolve later into the elements, so the list must not move afterwards.
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], out[i], ctx, at + "/" + std::to_string(i));
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e));
    return a;
  }
};

struct FieldInfo {
  std::string name;
  std::string type;  // readable type, for errors and listings
  Json defaultValue;
  std::function<void(Component&, const Json&, BindContext&, const std::string&)> read;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view field) const {
    for (const auto& f : fields)
      if (f.name == field) return &f;
    return nullptr;
  }
};

template <class C>
class ComponentFields {
 public:
  explicit ComponentFields(ComponentType& type) : type_(type) {}
  // `member` may belong to a base class of C (a popup naming its base's animator).
  template <class T, class B>
  requires std::is_base_of_v<B, C> ComponentFields& Add(std::string name, T B::*member) {
    static const C defaults{};
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldTraits<T>::kName;
    f.defaultValue = FieldTraits<T>::Write(static_cast<const B&>(defaults).*member);
    f.read = [member](Component& c, const Json& j, BindContext& ctx, const std::string& at) {
      FieldTraits<T>::Read(j, static_cast<B&>(static_cast<C&>(c)).*member, ctx, at);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }
  // A field with a setter instead of a member (when setting it must do something).
  template <class T>
  ComponentFields& AddSetter(std::string name, void (C::*setter)(T), T defaultValue = T{}) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = FieldTraits<std::decay_t<T>>::kName;
    f.defaultValue = FieldTraits<std::decay_t<T>>::Write(defaultValue);
    f.read = [setter](Component& c, const Json& j, BindContext& ctx, const std::string& at) {
      std::decay_t<T> v{};
      FieldTraits<std::decay_t<T>>::Read(j, v, ctx, at);
      (static_cast<C&>(c).*setter)(v);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  ComponentType& type_;
};

// Component types by name. The app fills one at start-up; tests make their own.
class ComponentRegistry {
 public:
  // T must be default-constructible and have `static void Describe(ComponentFields<T>&)`.
  template <class T>
  ComponentType& Add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    ComponentFields<T> fields(*type);
    T::Describe(fields);
    auto& ref = *type;
    types_[std::move(name)] = std::move(type);
    return ref;
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : types_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine
