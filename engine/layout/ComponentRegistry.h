#pragma once
// The component registry: type names mapped to factories, fields and operations, so that a
// layout file can create components, give their fields values and bind controls to operations.
//
//   registry.Add<MenuController>("MenuController")
//       .Field("TitleUICanvas", &MenuController::TitleUICanvas)
//       .Operation("OpenStartScene", &MenuController::OpenStartScene);
//
// Field values are read from JSON by the member's type: bool, int, float, text, list of texts,
// colour ("#RRGGBBAA" or [r,g,b,a] in 0..1), position ([x,y] or [x,y,z]), an object (a path), a
// component (the path of the object carrying it), a sound clip or a material (by asset name), a
// list of materials, and control events (a list of bindings to operations).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// Layout files keep their keys in file order, so fields are set in the order they are written.
using Json = nlohmann::ordered_json;

class AudioClip;
class Material;

// Thrown while loading; the loader adds the file, the object path and the field.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a field reader may look up while the layout loads.
class ResolveContext {
 public:
  virtual ~ResolveContext() = default;
  // An object by path: "/Root/Child" (the screen) or "template:Name/Child" (a template).
  virtual Object* ResolveObject(const std::string& path) = 0;
  virtual AudioClip* ResolveClip(const std::string& name) = 0;
  virtual Material* ResolveMaterial(const std::string& name) = 0;
  // The component named `type` on `object` (for control bindings); nullptr when absent.
  virtual Component* ResolveComponent(Object& object, const std::string& type) = 0;
  struct Operation;
  virtual const Operation* ResolveOperation(const std::string& type, const std::string& name) = 0;
};

using CallArg = std::variant<std::monostate, bool, int, float, std::string>;

struct ResolveContext::Operation {
  enum class Arg { None, Bool, Int, Float, String };
  Arg arg = Arg::None;
  std::function<void(Component&, const CallArg&)> call;
};
using OperationInfo = ResolveContext::Operation;

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::map<std::string, std::function<void(Component&, const Json&, ResolveContext&)>, std::less<>>
      fields;
  std::map<std::string, OperationInfo, std::less<>> operations;
  // Fields a layout must give, and lists that must hold at least `minItems` items when given,
  // checked after loading.
  struct Need {
    std::string field;
    std::size_t minItems = 0;
    bool mustBeGiven = true;
  };
  std::vector<Need> required;
  // Every field that refers to an object, a component, a clip or a material: required unless
  // registered as optional.
  std::set<std::string, std::less<>> references;
};

// Reading one JSON value as a member type; specialised below for the supported types.
template <class T, class Enable = void>
struct FieldReader;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field the layout may set. A reference (an object, a component, a clip or a material) is
  // one the component follows: a layout that leaves it out does not load.
  template <class M, class C>
  TypeBuilder& Field(const std::string& name, M C::*member) {
    if constexpr (std::is_pointer_v<M>) info_.required.push_back({name, 0, true});
    return Set(name, member, std::is_pointer_v<M>);
  }
  // A reference the component checks before it follows it: the layout may leave it out.
  template <class M, class C>
  TypeBuilder& Optional(const std::string& name, M C::*member) {
    static_assert(std::is_pointer_v<M>, "only references are required unless said otherwise");
    return Set(name, member, true);
  }
  // A field the component cannot work without (a value it reads, or a list it indexes up to
  // `minItems` - 1): a layout that leaves it out, or gives a shorter list, does not load.
  template <class M, class C>
  TypeBuilder& Required(const std::string& name, M C::*member, std::size_t minItems = 0) {
    static_assert(!std::is_pointer_v<M>, "a reference is required already: use Field");
    info_.required.push_back({name, minItems, true});
    return Set(name, member, false);
  }
  // A list field that may be left out (the component has its own), but not given shorter.
  TypeBuilder& MinItems(const std::string& name, std::size_t minItems) {
    info_.required.push_back({name, minItems, false});
    return *this;
  }
  // A field set through the component's own setter; a reference is required, as for Field.
  template <class V, class C>
  TypeBuilder& Property(const std::string& name, void (C::*setter)(V)) {
    if constexpr (std::is_pointer_v<V>) info_.required.push_back({name, 0, true});
    return SetThrough(name, setter, std::is_pointer_v<V>);
  }
  // A reference given to a setter that accepts none: the layout may leave it out.
  template <class V, class C>
  TypeBuilder& OptionalProperty(const std::string& name, void (C::*setter)(V)) {
    static_assert(std::is_pointer_v<V>, "only references are required unless said otherwise");
    return SetThrough(name, setter, true);
  }
  TypeBuilder& Operation(const std::string& name, void (T::*fn)()) {
    info_.operations[name] = {OperationInfo::Arg::None,
                              [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*fn)(bool)) {
    return Bind(name, OperationInfo::Arg::Bool, fn);
  }
  TypeBuilder& Operation(const std::string& name, void (T::*fn)(int)) {
    return Bind(name, OperationInfo::Arg::Int, fn);
  }
  TypeBuilder& Operation(const std::string& name, void (T::*fn)(float)) {
    return Bind(name, OperationInfo::Arg::Float, fn);
  }

 private:
  template <class M, class C>
  TypeBuilder& Set(const std::string& name, M C::*member, bool reference) {
    static_assert(std::is_base_of_v<C, T>);
    if (reference) info_.references.insert(name);
    info_.fields[name] = [member](Component& c, const Json& j, ResolveContext& ctx) {
      FieldReader<M>::Read(static_cast<T&>(c).*member, j, ctx);
    };
    return *this;
  }
  template <class V, class C>
  TypeBuilder& SetThrough(const std::string& name, void (C::*setter)(V), bool reference) {
    static_assert(std::is_base_of_v<C, T>);
    if (reference) info_.references.insert(name);
    // Setters that take a view read the value as an owned text.
    using Value = std::conditional_t<std::is_same_v<std::remove_cvref_t<V>, std::string_view>,
                                     std::string, std::remove_cvref_t<V>>;
    info_.fields[name] = [setter](Component& c, const Json& j, ResolveContext& ctx) {
      Value v{};
      FieldReader<Value>::Read(v, j, ctx);
      (static_cast<T&>(c).*setter)(v);
    };
    return *this;
  }
  template <class A>
  TypeBuilder& Bind(const std::string& name, OperationInfo::Arg kind, void (T::*fn)(A)) {
    info_.operations[name] = {kind, [fn](Component& c, const CallArg& arg) {
                                (static_cast<T&>(c).*fn)(std::get<A>(arg));
                              }};
    return *this;
  }

  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  template <class T>
  TypeBuilder<T> Add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = [] { return std::make_unique<T>(); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeInfo& added = *info;
    types_[name] = std::move(info);
    return TypeBuilder<T>(added);
  }
  const TypeInfo* Find(std::string_view name) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// The engine's own components: Image, Text, Button, Toggle, ToggleGroup, Slider, AudioSource,
// ParticleSystem.
void RegisterEngineComponents(ComponentRegistry& registry);

// ---- field readers ----------------------------------------------------------------------------

[[noreturn]] void ThrowWrongType(const Json& j, const char* expected);

template <>
struct FieldReader<bool> {
  static void Read(bool& out, const Json& j, ResolveContext&) {
    if (!j.is_boolean()) ThrowWrongType(j, "true or false");
    out = j.get<bool>();
  }
};
template <>
struct FieldReader<int> {
  static void Read(int& out, const Json& j, ResolveContext&) {
    if (!j.is_number_integer()) ThrowWrongType(j, "an integer");
    out = j.get<int>();
  }
};
template <>
struct FieldReader<float> {
  static void Read(float& out, const Json& j, ResolveContext&) {
    if (!j.is_number()) ThrowWrongType(j, "a number");
    out = j.get<float>();
  }
};
template <>
struct FieldReader<std::string> {
  static void Read(std::string& out, const Json& j, ResolveContext&) {
    if (!j.is_string()) ThrowWrongType(j, "a text");
    out = j.get<std::string>();
  }
};
template <>
struct FieldReader<Color> {
  static void Read(Color& out, const Json& j, ResolveContext&);
};
template <>
struct FieldReader<Vec2> {
  static void Read(Vec2& out, const Json& j, ResolveContext&);
};
template <>
struct FieldReader<Vec3> {
  static void Read(Vec3& out, const Json& j, ResolveContext&);
};
template <>
struct FieldReader<Object*> {
  static void Read(Object*& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_string()) ThrowWrongType(j, "an object path");
    out = ctx.ResolveObject(j.get<std::string>());
  }
};
template <>
struct FieldReader<AudioClip*> {
  static void Read(AudioClip*& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_string()) ThrowWrongType(j, "a sound clip name");
    out = ctx.ResolveClip(j.get<std::string>());
  }
};
template <>
struct FieldReader<Material*> {
  static void Read(Material*& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_string()) ThrowWrongType(j, "a material name");
    out = ctx.ResolveMaterial(j.get<std::string>());
  }
};
template <class C>
struct FieldReader<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(C*& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_string()) ThrowWrongType(j, "an object path");
    Object* object = ctx.ResolveObject(j.get<std::string>());
    out = object->GetComponent<C>();
    if (!out)
      throw LayoutError(j.get<std::string>() +
                        " carries no component of the type this field needs");
  }
};
template <class E>
struct FieldReader<std::vector<E>> {
  static void Read(std::vector<E>& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_array()) ThrowWrongType(j, "a list");
    out.clear();
    for (const auto& item : j) {
      E e{};
      FieldReader<E>::Read(e, item, ctx);
      out.push_back(std::move(e));
    }
  }
};

// Control events: [{"target": PATH, "call": "Type.Operation", "arg": VALUE?}, ...]. An operation
// without arguments ignores the event's value; one with an argument takes the event's value, or
// the binding's "arg" when it gives one.
void AddBinding(std::function<void(const CallArg&)>& handler, const Json& binding,
                OperationInfo::Arg eventArg, ResolveContext& ctx);

template <class... Args>
struct FieldReader<Event<Args...>> {
  static void Read(Event<Args...>& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_array()) ThrowWrongType(j, "a list of bindings");
    constexpr OperationInfo::Arg kind = ArgKind();
    for (const auto& binding : j) {
      std::function<void(const CallArg&)> handler;
      AddBinding(handler, binding, kind, ctx);
      out.Add([handler](Args... args) {
        if constexpr (sizeof...(Args) == 0)
          handler(CallArg{});
        else
          handler(CallArg{args...});
      });
    }
  }
  static constexpr OperationInfo::Arg ArgKind() {
    if constexpr (sizeof...(Args) == 0)
      return OperationInfo::Arg::None;
    else if constexpr ((std::is_same_v<Args, bool> && ...))
      return OperationInfo::Arg::Bool;
    else if constexpr ((std::is_same_v<Args, float> && ...))
      return OperationInfo::Arg::Float;
    else
      return OperationInfo::Arg::Int;
  }
};

}  // namespace engine
