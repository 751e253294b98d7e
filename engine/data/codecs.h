#pragma once
// Codecs: how the value types read from and write to content JSON, for the
// code that works on JSON itself (the content loader, the lint, the tools).
// Components never include this: they list fields through reflector.h, and
// each field type reaches these codecs through its FieldType. To teach the
// reflector a new value type, declare its FieldTypeFor beside it and define
// Get() as CodecFieldType<T>() in its source file, next to its Codec.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/reflector.h"

namespace engine {

class SceneEvent;

namespace codec_detail {
std::string TypeOf(const Json& j);  // "a string", "a number"... for messages
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx);
Json WriteFloats(const float* in, int count);
}  // namespace codec_detail

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean())
      v = j.get<bool>();
    else
      ctx.Error("expected true or false, got " + codec_detail::TypeOf(j));
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    if (j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())) {
      const double d = j.get<double>();
      if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.Error("integer " + j.dump() + " is out of range");
        return;
      }
      v = static_cast<T>(j.is_number_integer() ? j.get<long long>() : static_cast<long long>(d));
    } else {
      ctx.Error("expected a whole number, got " + codec_detail::TypeOf(j));
    }
  }
  static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    if (j.is_number())
      v = j.get<T>();
    else
      ctx.Error("expected a number, got " + codec_detail::TypeOf(j));
  }
  static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string())
      v = j.get<std::string>();
    else
      ctx.Error("expected a text, got " + codec_detail::TypeOf(j));
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const Json& j, V& v, ReadContext& ctx) {
    V tmp = v;
    if (codec_detail::ReadFloats(j, &tmp[0], N, ctx)) v = tmp;
  }
  static Json Write(const V& v, WriteContext&) { return codec_detail::WriteFloats(&v[0], N); }
};

template <>
struct Codec<Color> {
  static void Read(const Json& j, Color& v, ReadContext& ctx);
  static Json Write(const Color& v, WriteContext&);
};

template <>
struct Codec<glm::quat> {  // Euler angles in degrees, [x, y, z]
  static void Read(const Json& j, glm::quat& v, ReadContext& ctx);
  static Json Write(const glm::quat& v, WriteContext&);
};

template <>
struct Codec<PrefabRef> {
  static void Read(const Json& j, PrefabRef& v, ReadContext& ctx);
  static Json Write(const PrefabRef& v, WriteContext&) { return v.file.empty() ? Json() : Json(v.file); }
};

template <>
struct Codec<SceneEvent> {
  static void Read(const Json& j, SceneEvent& v, ReadContext& ctx);
  static Json Write(const SceneEvent& v, WriteContext& ctx);
};

// Every other field type (enums, references, asset references, records, lists) through its FieldType.
template <class T, class>
struct Codec {
  static void Read(const Json& j, T& v, ReadContext& ctx) {
    const FieldType& type = FieldTypeOf<T>();
    type.read(type, j, &v, ctx);
  }
  static Json Write(const T& v, WriteContext& ctx) {
    const FieldType& type = FieldTypeOf<T>();
    Json out;
    type.write(type, &v, out, ctx);
    return out;
  }
};

// The FieldType of a type with a Codec of its own.
template <class T>
const FieldType& CodecFieldType() {
  static const FieldType type{[](const FieldType&, const Json& in, void* v, ReadContext& ctx) {
                                Codec<T>::Read(in, *static_cast<T*>(v), ctx);
                              },
                              [](const FieldType&, const void* v, Json& out, WriteContext& ctx) {
                                out = Codec<T>::Write(*static_cast<const T*>(v), ctx);
                              }};
  return type;
}

template <class T>
Json WriteFields(T& source, WriteContext& ctx) {
  Json out = Json::object();
  WriteRecord(
      &source, [](void* s, Reflector& r) { static_cast<T*>(s)->Reflect(r); }, out, ctx);
  return out;
}

}  // namespace engine
