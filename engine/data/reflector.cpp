/*
 * Moves values between JSON and C++ fields, and binds scene events to component methods. A reflect
 * function names each field to a Reflector, which passes the value's address and the matching JSON
 * to the read or write function of its FieldType; lists and records recurse through the same path.
 * Problems found while reading are added to the context's issue list under the current field path,
 * and reading goes on with the next field. ReportUnknownKeys relies on the names gathered by
 * earlier Field calls, so it has to run after the reflect function. SceneEvent looks its methods
 * up by running Reflect in the Methods mode.
 */
#include "engine/data/reflector.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/transform.h"
#include "engine/data/codecs.h"
#include "engine/data/scene_event.h"

namespace engine {

// File, object and field are copied as they stand at this moment, so a caller must have its
// FieldScope open when it reports. Without an issue list the message is dropped.
void ReadContext::Error(std::string message) const {
  if (issues) issues->push_back({file, objectPath, field, std::move(message)});
}

void Reflector::Field(std::string_view name, void* value, const FieldType& type) {
  if (_mode == Mode::Read) {
    _seen.emplace_back(name);
    auto it = _in->find(name);
    // An absent key leaves the value untouched, which is how the default set in code survives.
    if (it == _in->end()) return;
    FieldScope scope(*_read, name);
    type.read(type, *it, value, *_read);
  } else if (_mode == Mode::Write) {
    // Indexing by name inserts a null entry if there is none, and the type's write function then
    // fills it in place.
    type.write(type, value, (*_out)[std::string(name)], *_write);
  }
}

void Reflector::ReadArgument(const Json& arg, void* value, const FieldType& type) {
  if (arg.is_null()) return;
  // These issues are discarded on return, so a bad argument is not reported. The context also has
  // no object resolver, so a path given as an argument resolves to nothing.
  std::vector<ContentIssue> ignored;
  ReadContext ctx;
  ctx.issues = &ignored;
  type.read(type, arg, value, ctx);
}

void ReadRecord(void* target, void (*reflect)(void* target, Reflector& r), const Json& in, ReadContext& ctx,
                std::initializer_list<std::string_view> alsoKnown) {
  // The key lookup in Field needs an object, so any other kind of value is turned away before
  // reflect runs and the target keeps its values.
  if (!in.is_object()) {
    ctx.Error("expected an object of fields");
    return;
  }
  Reflector r = Reflector::Reading(in, ctx);
  reflect(target, r);
  // Must follow reflect, which records the claimed names; before it, every key would count as
  // unknown.
  r.ReportUnknownKeys(alsoKnown);
}

void WriteRecord(void* source, void (*reflect)(void* source, Reflector& r), Json& out, WriteContext& ctx) {
  Reflector r = Reflector::Writing(out, ctx);
  reflect(source, r);
}

void Reflector::Require(bool ok, std::string_view field, std::string message) {
  if (_mode != Mode::Read || ok) return;
  // Opening a scope with an empty name would add a stray dot to a nested path, turning "gears[2]"
  // into "gears[2].".
  if (field.empty()) return _read->Error(std::move(message));  // about the component as a whole
  FieldScope scope(*_read, field);
  _read->Error(std::move(message));
}

void Reflector::ReportUnknownKeys(std::initializer_list<std::string_view> alsoKnown) {
  if (_mode != Mode::Read || !_in->is_object()) return;
  for (const auto& [key, value] : _in->items()) {
    if (key.starts_with("//")) continue;  // comments for designers
    // Names in alsoKnown are keys the caller accepts although no Field lists them.
    const bool known = std::find(_seen.begin(), _seen.end(), key) != _seen.end() ||
                       std::find(alsoKnown.begin(), alsoKnown.end(), key) != alsoKnown.end();
    if (!known) {
      FieldScope scope(*_read, key);
      _read->Error("no such field");
    }
  }
}

void Reflector::Error(std::string_view field, std::string message) {
  if (_mode != Mode::Read) return;
  FieldScope scope(*_read, field);
  _read->Error(std::move(message));
}

// Runs the component's own Reflect in a mode where Field does nothing and Method appends an entry.
// The list is built anew on each call, so a caller may move entries out of it.
std::vector<MethodEntry> MethodsOf(Component& component) {
  std::vector<MethodEntry> methods;
  Reflector r = Reflector::CollectingMethods(methods);
  component.Reflect(r);
  return methods;
}

// --- Codecs that live out of line -----------------------------------------

namespace codec_detail {

std::string TypeOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::string:
      return "a text (\"" + j.get<std::string>() + "\")";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    // Integers and floating-point numbers end up here, so 3.5 reads as "the number 3.5" in a
    // message.
    default:
      return "the number " + j.dump();
  }
}

// Items are written as they are checked, so a failure at item 2 has already overwritten items 0
// and 1. The colour and rotation readers therefore pass a scratch array and copy it only on true.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != count) {
    ctx.Error("expected a list of " + std::to_string(count) + " numbers, got " + TypeOf(j));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!j[i].is_number()) {
      ctx.Error("expected a list of numbers, item " + std::to_string(i) + " is " + TypeOf(j[i]));
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

Json WriteFloats(const float* in, int count) {
  Json out = Json::array();
  for (int i = 0; i < count; ++i) out.push_back(in[i]);
  return out;
}

}  // namespace codec_detail

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length check tells the two forms apart: without it, "#RRGGBBAA" would also match the
    // six-digit pattern and lose its alpha.
    const bool six = text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
    const bool eight = text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!six && !eight) {
      ctx.Error("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
      return;
    }
    // "#FF8000" gives 1, about 0.502, 0 and, from the preset 255, an alpha of 1.
    v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Anything that is not a list counts as length 0 and so falls into the error below. With three
  // items, c[3] keeps its preset alpha of 1.
  const int n = j.is_array() ? static_cast<int>(j.size()) : 0;
  if (n != 3 && n != 4) {
    ctx.Error("expected a colour as [r, g, b], [r, g, b, a] or \"#RRGGBB\", got " + codec_detail::TypeOf(j));
    return;
  }
  if (codec_detail::ReadFloats(j, c, n, ctx)) v = {c[0], c[1], c[2], c[3]};
}

Json Codec<Color>::Write(const Color& v, WriteContext&) {
  return Json::array({v.r, v.g, v.b, v.a});
}

void Codec<glm::quat>::Read(const Json& j, glm::quat& v, ReadContext& ctx) {
  float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (j.is_array() && j.size() == 4) {  // exact quaternion x, y, z, w (what cloning writes)
    // The constructor takes w first while the list holds it last, hence c[3] in front. Normalizing
    // restores unit length after rounding in the file.
    if (codec_detail::ReadFloats(j, c, 4, ctx)) v = glm::normalize(glm::quat(c[3], c[0], c[1], c[2]));
    return;
  }
  // Every other input comes here as Euler degrees, so a text or a list of two is reported as
  // needing 3 numbers.
  if (codec_detail::ReadFloats(j, c, 3, ctx)) v = QuatFromEulerDegrees({c[0], c[1], c[2]});
}

// Four numbers make Read take its quaternion branch, so a written rotation comes back without a
// detour through Euler angles.
Json Codec<glm::quat>::Write(const glm::quat& v, WriteContext&) {
  return Json::array({v.x, v.y, v.z, v.w});
}

void Codec<PrefabRef>::Read(const Json& j, PrefabRef& v, ReadContext& ctx) {
  // Null and the empty text both clear the field, whereas a wrong type or a failed load leaves the
  // earlier value in place.
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v = {};
    return;
  }
  if (!j.is_string()) {
    ctx.Error("expected a prefab file, got " + codec_detail::TypeOf(j));
    return;
  }
  auto data = LoadPrefabForField(ctx, j.get<std::string>());
  if (!data) return;  // already reported
  // The name is set only once the data has loaded, so file and data change together.
  v.file = j.get<std::string>();
  v.data = std::move(data);
}

void Codec<SceneEvent>::Read(const Json& j, SceneEvent& v, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of calls, got " + codec_detail::TypeOf(j));
    return;
  }
  // Calls gather in a local event that replaces the old one at the end. A bad entry is reported
  // and skipped while the others are kept; a value that is not a list returned earlier with the
  // old event intact.
  SceneEvent out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    Reflector::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const Json& call = j[i];
    if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
        !call["target"].is_string() || !call["method"].is_string()) {
      ctx.Error("a call needs \"target\" and \"method\" texts");
      continue;
    }
    const std::string path = call["target"].get<std::string>();
    GameObject* go = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!go) {
      ctx.Error("no object at \"" + path + "\"");
      continue;
    }
    const std::string method = call["method"].get<std::string>();
    const std::string type = call.value("component", std::string());
    bool found = false;
    for (Component* c : go->components()) {
      // Without a component name, the first component on the object that lists the method wins.
      // With one, components of other types are passed over.
      if (!type.empty() && c->TypeName() != type) continue;
      // AddCall is also the test: it returns false and adds nothing when the component lists no
      // such method. A missing "argument" arrives as null, meaning none.
      if (out.AddCall(*c, method, call.value("argument", Json()))) {
        found = true;
        break;
      }
    }
    if (!found)
      ctx.Error("\"" + path + "\" has no " + (type.empty() ? std::string("component") : type) +
                " with a method \"" + method + "\"");
  }
  v = std::move(out);
}

Json Codec<SceneEvent>::Write(const SceneEvent& v, WriteContext& ctx) {
  Json out = Json::array();
  for (const SceneEvent::Call& call : v.calls) {
    Component* target = call.target.get();
    // A call whose target is gone is left out, so the written list can be shorter than the
    // event's.
    if (!target) continue;
    Json entry = {{"target", ctx.reference ? ctx.reference(&target->gameObject()) : Json()},
                  {"component", std::string(target->TypeName())},
                  {"method", call.method}};
    // Leaving the key out keeps the call open to the argument passed at Invoke when it is read
    // back.
    if (call.argument) entry["argument"] = *call.argument;
    out.push_back(std::move(entry));
  }
  return out;
}

// --- The value types' FieldTypes ------------------------------------------

const FieldType& FieldTypeFor<bool>::Get() {
  return CodecFieldType<bool>();
}
const FieldType& FieldTypeFor<std::string>::Get() {
  return CodecFieldType<std::string>();
}
const FieldType& FieldTypeFor<Color>::Get() {
  return CodecFieldType<Color>();
}
const FieldType& FieldTypeFor<glm::quat>::Get() {
  return CodecFieldType<glm::quat>();
}
const FieldType& FieldTypeFor<PrefabRef>::Get() {
  return CodecFieldType<PrefabRef>();
}
const FieldType& FieldTypeFor<SceneEvent>::Get() {
  return CodecFieldType<SceneEvent>();
}

template <class T>
const FieldType&
FieldTypeFor<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Get() {
  return CodecFieldType<T>();
}
// The template's body is visible only in this source file, so these instantiations are what other
// files link against. Another arithmetic type needs its own line here.
template struct FieldTypeFor<char>;
template struct FieldTypeFor<signed char>;
template struct FieldTypeFor<unsigned char>;
template struct FieldTypeFor<short>;
template struct FieldTypeFor<unsigned short>;
template struct FieldTypeFor<int>;
template struct FieldTypeFor<unsigned>;
template struct FieldTypeFor<long>;
template struct FieldTypeFor<unsigned long>;
template struct FieldTypeFor<long long>;
template struct FieldTypeFor<unsigned long long>;
template struct FieldTypeFor<float>;
template struct FieldTypeFor<double>;

template <int N>
const FieldType& FieldTypeFor<glm::vec<N, float, glm::defaultp>>::Get() {
  return CodecFieldType<glm::vec<N, float, glm::defaultp>>();
}
// The header's template matches any N, but only these three sizes are instantiated for other files
// to link.
template struct FieldTypeFor<glm::vec2>;
template struct FieldTypeFor<glm::vec3>;
template struct FieldTypeFor<glm::vec4>;

// --- The families ------------------------------------------------------------

namespace field_family {

namespace {
// The text a reference field holds: "" when it names nothing (null or empty), none after reporting
// a value that is not a text.
std::optional<std::string> NameIn(const Json& j, const char* expected, ReadContext& ctx) {
  // Null and "" give the same empty result, which callers take as "clear the reference". No result
  // means the error is already logged and the field must stay as it is.
  if (j.is_null()) return std::string();
  if (!j.is_string()) {
    ctx.Error(std::string("expected ") + expected + ", got " + codec_detail::TypeOf(j));
    return std::nullopt;
  }
  return j.get<std::string>();
}
}  // namespace

void ReadEnum(const FieldType& type, const Json& j, void* value, ReadContext& ctx) {
  // The cast holds because FieldTypeFor pairs this function with a family of the same kind; the
  // pointer itself carries no type. The other functions here rely on the same pairing.
  const Enum& e = *static_cast<const Enum*>(type.family);
  if (j.is_string()) {
    for (const auto& [number, name] : e.names)
      if (j.get<std::string>() == name) {
        e.set(value, number);
        return;
      }
    std::string known;
    for (const auto& [number, name] : e.names) known += std::string(known.empty() ? "" : ", ") + name;
    // Only integers are matched by number, so 2 can select an entry but 2.0 is refused. A number
    // that no entry carries is refused too, so reading sets listed values only.
    ctx.Error("unknown value \"" + j.get<std::string>() + "\" (one of " + known + ")");
  } else if (j.is_number_integer()) {
    for (const auto& [number, name] : e.names)
      if (number == j.get<long long>()) {
        e.set(value, number);
        return;
      }
    ctx.Error("no value numbered " + j.dump());
  } else {
    ctx.Error("expected a name, got " + codec_detail::TypeOf(j));
  }
}

// When two names share a number, the first one listed is written. A value that no entry matches
// goes out as the plain number.
void WriteEnum(const FieldType& type, const void* value, Json& out, WriteContext&) {
  const Enum& e = *static_cast<const Enum*>(type.family);
  const long long v = e.get(value);
  for (const auto& [number, name] : e.names)
    if (number == v) {
      out = name;
      return;
    }
  out = v;
}

void ReadReference(const FieldType& type, const Json& j, void* value, ReadContext& ctx) {
  const Reference& ref = *static_cast<const Reference*>(type.family);
  const std::optional<std::string> path = NameIn(j, "an object path", ctx);
  if (!path) return;
  if (path->empty()) return ref.clear(value);
  GameObject* go = ctx.resolveObject ? ctx.resolveObject(*path) : nullptr;
  if (!go) return ctx.Error("no object at \"" + *path + "\"");
  // A failed assign does not touch the reference, so it keeps what it held before, as it does when
  // the path finds no object.
  if (!ref.assign(value, *go)) ctx.Error("object \"" + *path + "\" has no component of the referenced type");
}

void WriteReference(const FieldType& type, const void* value, Json& out, WriteContext& ctx) {
  const Object* target = static_cast<const Reference*>(type.family)->get(value);
  // No target, or a context that cannot name objects, gives null, which ReadReference takes as
  // "clear".
  out = target && ctx.reference ? ctx.reference(target) : Json();
}

void ReadAsset(const FieldType& type, const Json& j, void* value, ReadContext& ctx) {
  const AssetFile& ref = *static_cast<const AssetFile*>(type.family);
  const std::optional<std::string> file = NameIn(j, "an asset file", ctx);
  if (!file) return;
  if (file->empty()) return ref.clear(value);
  std::shared_ptr<Asset> asset = LoadAssetForField(ctx, *file);
  if (!asset) return;  // already reported
  // The asset can load well and still be another type than the field's; assign then returns false
  // and leaves the reference alone.
  if (!ref.assign(value, *file, asset)) ctx.Error("asset \"" + *file + "\" is not of the expected type");
}

void WriteAsset(const FieldType& type, const void* value, Json& out, WriteContext&) {
  const std::string& file = static_cast<const AssetFile*>(type.family)->file(value);
  out = file.empty() ? Json() : Json(file);
}

void ReadRecordField(const FieldType& type, const Json& in, void* value, ReadContext& ctx) {
  ReadRecord(value, static_cast<const Record*>(type.family)->reflect, in, ctx);
}

void WriteRecordField(const FieldType& type, const void* value, Json& out, WriteContext& ctx) {
  // A record without fields would otherwise stay null, which ReadRecord rejects as not an object.
  out = Json::object();
  // One reflect function serves reading and writing, so it takes a mutable pointer. In Write mode,
  // Field hands the value on as const.
  WriteRecord(const_cast<void*>(value), static_cast<const Record*>(type.family)->reflect, out, ctx);
}

void ReadList(const FieldType& type, const Json& j, void* value, ReadContext& ctx) {
  const List& list = *static_cast<const List*>(type.family);
  if (!j.is_array()) {
    ctx.Error("expected a list, got " + codec_detail::TypeOf(j));
    return;
  }
  // Runs after the type check, so a value that is not a list keeps the old items. Each slot starts
  // at its default, so an item that fails to read still holds its place and later indices stay
  // right.
  list.reset(value, j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    Reflector::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    list.readAt(j[i], value, i, ctx);
  }
}

void WriteList(const FieldType& type, const void* value, Json& out, WriteContext& ctx) {
  const List& list = *static_cast<const List*>(type.family);
  out = Json::array();
  const std::size_t size = list.size(value);
  for (std::size_t i = 0; i < size; ++i) {
    // Adds an empty slot for writeAt to fill. The reference from back() is used before the next
    // push_back, which may move the items.
    out.push_back(nullptr);
    list.writeAt(value, i, out.back(), ctx);
  }
}

}  // namespace field_family

// --- SceneEvent ------------------------------------------------------------

bool SceneEvent::AddCall(Component& target, std::string method) {
  return AddCall(target, std::move(method), Json());
}

// Finds the method by name once and stores its invoker, so Invoke needs no lookup. The argument is
// held by shared pointer, so copies of the call share it; null is stored as no argument.
bool SceneEvent::AddCall(Component& target, std::string method, const Json& argument) {
  for (MethodEntry& entry : MethodsOf(target))
    if (entry.name == method) {
      auto stored = argument.is_null() ? nullptr : std::make_shared<const Json>(argument);
      calls.push_back(
          {Ref<Component>(target), std::move(method), std::move(stored), std::move(entry.invoke)});
      return true;
    }
  return false;
}

void SceneEvent::Invoke() const {
  Invoke(Json());
}

void SceneEvent::InvokeWith(const void* value, const FieldType& type) const {
  WriteContext noReferences;
  // The typed value passes through JSON because invokers take nothing else. With no naming
  // function in the context, an object reference becomes null.
  Json argument;
  type.write(type, value, argument, noReferences);
  Invoke(argument);
}

// An argument stored with the call wins over the one passed in, which serves only calls without
// their own. Each target is looked up just before its call, and a call whose target is gone is
// skipped.
void SceneEvent::Invoke(const Json& dynamicArgument) const {
  for (const Call& call : std::vector<Call>(calls))  // a call may change this list
    if (Component* target = call.target.get())
      call.invoke(*target, call.argument ? *call.argument : dynamicArgument);
}

}  // namespace engine
