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
// member, std::vector of any of these, and SceneEvent.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/color.h"
#include "engine/data/content_error.h"
#include "engine/data/enum_names.h"
#include "engine/data/method_entry.h"

namespace engine {

using Json = nlohmann::json;
class Asset;
class Content;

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
struct Codec;  // Read(const Json&, T&, ReadContext&) and Write(const T&, WriteContext&) -> Json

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
    if (_mode == Mode::Read) {
      _seen.emplace_back(name);
      auto it = _in->find(name);
      if (it == _in->end()) return;
      FieldScope scope(*_read, name);
      Codec<T>::Read(*it, value, *_read);
    } else if (_mode == Mode::Write) {
      (*_out)[std::string(name)] = Codec<T>::Write(value, *_write);
    }
  }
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
                           std::vector<ContentIssue> ignored;
                           ReadContext ctx;
                           ctx.issues = &ignored;
                           if (!arg.is_null()) Codec<Arg>::Read(arg, value, ctx);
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
template <class T>
void ReadFields(T& target, const Json& in, ReadContext& ctx,
                std::initializer_list<std::string_view> alsoKnown = {}) {
  if (!in.is_object()) {
    ctx.Error("expected an object of fields");
    return;
  }
  Reflector r = Reflector::Reading(in, ctx);
  target.Reflect(r);
  r.ReportUnknownKeys(alsoKnown);
}
template <class T>
Json WriteFields(T& source, WriteContext& ctx) {
  Json out = Json::object();
  Reflector r = Reflector::Writing(out, ctx);
  source.Reflect(r);
  return out;
}
// The scene-callable methods a component lists.
std::vector<MethodEntry> MethodsOf(Component& component);

// Hooks the codecs need from the content loader (defined in content.cpp).
std::shared_ptr<Asset> LoadAssetForField(ReadContext& ctx, const std::string& file);
std::shared_ptr<const Json> LoadPrefabForField(ReadContext& ctx, const std::string& file);

}  // namespace engine

#include "engine/data/codecs.h"
