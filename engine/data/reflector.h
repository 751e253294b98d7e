#pragma once
// Reflector: a component's configured fields and scene-callable methods,
// listed once in its Reflect function:
//
//   void GameController::Reflect(engine::Reflector& r) {
//     r.Field("autoSave", autoSave);
//     r.Method("ReloadLevel", &GameController::ReloadLevel);
//   }
//
// The same list serves loading content (Read), writing values out for cloning
// and parameter export (Write), and finding scene-callable methods (Methods).
// Reading takes only the keys a file lists (everything else keeps the code's
// default) and reports a key that names no field, a value of the wrong type or
// a reference that does not resolve, with the file, object and field.
//
// Field types: bool, integers, float, double, std::string, enums with
// EnumNames, glm vec2/vec3/vec4, Color, glm::quat (Euler degrees), Ref<T> to
// objects and components, PrefabRef, AssetRef<T>, records with a Reflect
// member, std::vector of any of these, and SceneEvent. Each reaches the content
// format through its FieldType (engine/data/field_type.h), so this header and
// the components that list their fields here do not include the JSON library;
// the code that reads or builds JSON itself includes engine/data/codecs.h.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "engine/data/color.h"
#include "engine/data/content_error.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_type.h"
#include "engine/data/method_entry.h"
#include "engine/data/prefab_ref.h"

namespace engine {

class Content;
class SceneEvent;

// Where a read happens, for resolving references and for naming errors.
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string field;  // maintained by the Reflector while it descends
  std::vector<ContentIssue>* issues = nullptr;
  Content* content = nullptr;                                  // loads prefabs and assets
  std::function<GameObject*(std::string_view)> resolveObject;  // nullptr when the path names nothing
  void Error(std::string message) const;
};

// How a write names objects that fields refer to.
struct WriteContext {
  std::function<Json(const Object*)> reference;
};

template <class T, class = void>
struct Codec;  // Read(const Json&, T&, ReadContext&) and Write(const T&, WriteContext&) -> Json (codecs.h)

class Reflector {
 public:
  enum class Mode { Read, Write, Methods };

  static Reflector Reading(const Json& in, ReadContext& ctx) {
    return Reflector(Mode::Read, &in, nullptr, &ctx, nullptr, nullptr);
  }
  static Reflector Writing(Json& out, WriteContext& ctx) {
    return Reflector(Mode::Write, nullptr, &out, nullptr, &ctx, nullptr);
  }
  static Reflector CollectingMethods(std::vector<MethodEntry>& out) {
    return Reflector(Mode::Methods, nullptr, nullptr, nullptr, nullptr, &out);
  }
  Mode mode() const { return _mode; }

  // --- Listing fields and methods
  template <class T>
  void Field(std::string_view name, T& value) {
    if (_mode != Mode::Methods) Field(name, &value, FieldTypeOf<T>());
  }
  void Field(std::string_view name, void* value, const FieldType& type);
  template <class C>
  void Method(std::string_view name, void (C::*fn)()) {
    if (_mode != Mode::Methods) return;
    _methods->push_back(
        {std::string(name), [fn](Component& c, const Json&) { (dynamic_cast<C&>(c).*fn)(); }, false});
  }
  template <class C, class A>
  void Method(std::string_view name, void (C::*fn)(A)) {
    if (_mode != Mode::Methods) return;
    using Arg = std::remove_cvref_t<A>;
    _methods->push_back({std::string(name),
                         [fn](Component& c, const Json& arg) {
                           Arg value{};
                           ReadArgument(arg, &value, FieldTypeOf<Arg>());
                           (dynamic_cast<C&>(c).*fn)(value);
                         },
                         true});
  }

  // Reading: reports a content error at `field` unless `ok` (a value or a neighbour the type cannot work
  // without, e.g. an empty list that must hold one entry).
  void Require(bool ok, std::string_view field, std::string message);
  // Reading: reports a value that is well-formed but wrong (keys out of order...), with file and object.
  void Error(std::string message) const {
    if (_read) _read->Error(std::move(message));
  }
  // Reading: reports every key of the input that no Field claimed.
  void ReportUnknownKeys(std::initializer_list<std::string_view> alsoKnown = {});
  // Reading: reports a value that reads well but does not fit the rest (a key naming nothing), at `field`.
  void Error(std::string_view field, std::string message);

  // Keeps the field path ("gears[2].maxSpeed") for error messages.
  class FieldScope {
   public:
    FieldScope(ReadContext& ctx, std::string_view name) : _ctx(ctx), _saved(ctx.field) {
      if (name.starts_with('[') || _ctx.field.empty())
        _ctx.field += name;
      else
        (_ctx.field += '.') += name;
    }
    ~FieldScope() { _ctx.field = std::move(_saved); }

   private:
    ReadContext& _ctx;
    std::string _saved;
  };

 private:
  // A method's argument (null: none); a value that does not read leaves the default.
  static void ReadArgument(const Json& arg, void* value, const FieldType& type);

  Reflector(Mode mode, const Json* in, Json* out, ReadContext* read, WriteContext* write,
            std::vector<MethodEntry>* methods)
      : _mode(mode), _in(in), _out(out), _read(read), _write(write), _methods(methods) {}

  Mode _mode;
  const Json* _in;
  Json* _out;
  ReadContext* _read;
  WriteContext* _write;
  std::vector<MethodEntry>* _methods;
  std::vector<std::string> _seen;
};

// Reads every reflected field of `target` from `in`, reporting unknown keys.
void ReadRecord(void* target, void (*reflect)(void* target, Reflector& r), const Json& in, ReadContext& ctx,
                std::initializer_list<std::string_view> alsoKnown = {});
template <class T>
void ReadFields(T& target, const Json& in, ReadContext& ctx,
                std::initializer_list<std::string_view> alsoKnown = {}) {
  ReadRecord(
      &target, [](void* t, Reflector& r) { static_cast<T*>(t)->Reflect(r); }, in, ctx, alsoKnown);
}
// Writes every reflected field of `source` into `out` (an object). WriteFields (codecs.h) returns them.
void WriteRecord(void* source, void (*reflect)(void* source, Reflector& r), Json& out, WriteContext& ctx);

// The scene-callable methods a component lists.
std::vector<MethodEntry> MethodsOf(Component& component);

// Hooks the codecs need from the content loader (defined in content.cpp).
std::shared_ptr<Asset> LoadAssetForField(ReadContext& ctx, const std::string& file);
std::shared_ptr<const Json> LoadPrefabForField(ReadContext& ctx, const std::string& file);

// --- Field types: the value types' declared here, the families' made from operations that need no JSON

// Value types whose FieldType a source file that reads JSON defines.
// clang-format off
template <> struct FieldTypeFor<bool> { static const FieldType& Get(); };
template <> struct FieldTypeFor<std::string> { static const FieldType& Get(); };
template <> struct FieldTypeFor<Color> { static const FieldType& Get(); };
template <> struct FieldTypeFor<glm::quat> { static const FieldType& Get(); };
template <> struct FieldTypeFor<PrefabRef> { static const FieldType& Get(); };
template <> struct FieldTypeFor<SceneEvent> { static const FieldType& Get(); };
// clang-format on
template <class T>
struct FieldTypeFor<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const FieldType& Get();  // every integer and floating-point type (reflector.cpp)
};
template <int N>
struct FieldTypeFor<glm::vec<N, float, glm::defaultp>> {
  static const FieldType& Get();  // vec2, vec3, vec4 (reflector.cpp)
};

// A type stored as its base and read and written exactly as the base is (an event with a narrower use).
template <class Derived, class Base>
struct DerivedFieldType {
  static const FieldType& Get() {
    static const FieldType type{
        [](const FieldType&, const Json& in, void* value, ReadContext& ctx) {
          const FieldType& base = FieldTypeOf<Base>();
          base.read(base, in, static_cast<Base*>(static_cast<Derived*>(value)), ctx);
        },
        [](const FieldType&, const void* value, Json& out, WriteContext& ctx) {
          const FieldType& base = FieldTypeOf<Base>();
          base.write(base, static_cast<const Base*>(static_cast<const Derived*>(value)), out, ctx);
        }};
    return type;
  }
};

namespace field_family {

// Enums: by the names EnumNames gives them (a number is read too).
struct Enum {
  std::vector<std::pair<long long, const char*>> names;
  long long (*get)(const void* value);
  void (*set)(void* value, long long number);
};
void ReadEnum(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
void WriteEnum(const FieldType& type, const void* value, Json& out, WriteContext& ctx);

// Ref<T>: an object path, resolved to the object or its component of type T.
struct Reference {
  bool (*assign)(void* ref, GameObject& target);  // false: the object has no component of the type
  const Object* (*get)(const void* ref);
  void (*clear)(void* ref);
};
void ReadReference(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
void WriteReference(const FieldType& type, const void* value, Json& out, WriteContext& ctx);

// AssetRef<T>: a data asset file, loaded once and shared.
struct AssetFile {
  bool (*assign)(void* ref, const std::string& file,
                 const std::shared_ptr<Asset>& asset);  // false: other type
  const std::string& (*file)(const void* ref);
  void (*clear)(void* ref);
};
void ReadAsset(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
void WriteAsset(const FieldType& type, const void* value, Json& out, WriteContext& ctx);

// Records: plain structs with a Reflect member (a Gear inside a list).
struct Record {
  void (*reflect)(void* value, Reflector& r);
};
void ReadRecordField(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
void WriteRecordField(const FieldType& type, const void* value, Json& out, WriteContext& ctx);

// std::vector<T>: a list, replaced as a whole on read.
struct List {
  std::size_t (*size)(const void* list);
  void (*reset)(void* list, std::size_t count);  // `count` default items
  void (*readAt)(const Json& in, void* list, std::size_t index, ReadContext& ctx);
  void (*writeAt)(const void* list, std::size_t index, Json& out, WriteContext& ctx);
};
void ReadList(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
void WriteList(const FieldType& type, const void* value, Json& out, WriteContext& ctx);

template <class T>
concept Reflectable = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(T & t, Reflector& r) {
  t.Reflect(r);
};

}  // namespace field_family

template <class E>
struct FieldTypeFor<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const FieldType& Get() {
    static const field_family::Enum family{
        [] {
          std::vector<std::pair<long long, const char*>> names;
          for (const auto& [value, name] : EnumNames<E>::names)
            names.emplace_back(static_cast<long long>(value), name);
          return names;
        }(),
        [](const void* v) { return static_cast<long long>(*static_cast<const E*>(v)); },
        [](void* v, long long number) { *static_cast<E*>(v) = static_cast<E>(number); }};
    static const FieldType type{&field_family::ReadEnum, &field_family::WriteEnum, &family};
    return type;
  }
};

template <class T>
struct FieldTypeFor<Ref<T>> {
  static const FieldType& Get() {
    static const field_family::Reference family{
        [](void* ref, GameObject& target) {
          if constexpr (std::is_same_v<T, GameObject>) {
            *static_cast<Ref<T>*>(ref) = &target;
          } else {
            T* component = target.GetComponent<T>();
            if (!component) return false;
            *static_cast<Ref<T>*>(ref) = component;
          }
          return true;
        },
        [](const void* ref) -> const Object* { return static_cast<const Ref<T>*>(ref)->get(); },
        [](void* ref) { *static_cast<Ref<T>*>(ref) = nullptr; }};
    static const FieldType type{&field_family::ReadReference, &field_family::WriteReference, &family};
    return type;
  }
};

template <class T>
struct FieldTypeFor<AssetRef<T>> {
  static const FieldType& Get() {
    static const field_family::AssetFile family{
        [](void* ref, const std::string& file, const std::shared_ptr<Asset>& asset) {
          auto typed = std::dynamic_pointer_cast<T>(asset);
          if (!typed) return false;
          auto& out = *static_cast<AssetRef<T>*>(ref);
          out.file = file;
          out.asset = std::move(typed);
          return true;
        },
        [](const void* ref) -> const std::string& { return static_cast<const AssetRef<T>*>(ref)->file; },
        [](void* ref) { *static_cast<AssetRef<T>*>(ref) = {}; }};
    static const FieldType type{&field_family::ReadAsset, &field_family::WriteAsset, &family};
    return type;
  }
};

template <field_family::Reflectable T>
struct FieldTypeFor<T> {
  static const FieldType& Get() {
    static const field_family::Record family{[](void* v, Reflector& r) { static_cast<T*>(v)->Reflect(r); }};
    static const FieldType type{&field_family::ReadRecordField, &field_family::WriteRecordField, &family};
    return type;
  }
};

template <class T>
struct FieldTypeFor<std::vector<T>> {
  static const FieldType& Get() {
    static const field_family::List family{
        [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
        [](void* list, std::size_t count) {
          auto& v = *static_cast<std::vector<T>*>(list);
          v.clear();
          v.resize(count);
        },
        [](const Json& in, void* list, std::size_t index, ReadContext& ctx) {
          const FieldType& item = FieldTypeOf<T>();
          auto& v = *static_cast<std::vector<T>*>(list);
          if constexpr (std::is_same_v<T, bool>) {  // packed: no item to point at
            bool b = v[index];
            item.read(item, in, &b, ctx);
            v[index] = b;
          } else {
            item.read(item, in, &v[index], ctx);
          }
        },
        [](const void* list, std::size_t index, Json& out, WriteContext& ctx) {
          const FieldType& item = FieldTypeOf<T>();
          const auto& v = *static_cast<const std::vector<T>*>(list);
          if constexpr (std::is_same_v<T, bool>) {
            const bool b = v[index];
            item.write(item, &b, out, ctx);
          } else {
            item.write(item, &v[index], out, ctx);
          }
        }};
    static const FieldType type{&field_family::ReadList, &field_family::WriteList, &family};
    return type;
  }
};

}  // namespace engine
