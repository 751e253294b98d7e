#pragma once
// Codecs: how each field type reads from and writes to content JSON.
// Included by reflector.h; add a Codec specialisation to teach it a new type.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/asset.h"
#include "engine/data/prefab_ref.h"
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

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& v, ReadContext& ctx) {
    if (j.is_string()) {
      for (const auto& [value, name] : EnumNames<E>::names)
        if (j.get<std::string>() == name) {
          v = value;
          return;
        }
      std::string known;
      for (const auto& [value, name] : EnumNames<E>::names)
        known += std::string(known.empty() ? "" : ", ") + name;
      ctx.Error("unknown value \"" + j.get<std::string>() + "\" (one of " + known + ")");
    } else if (j.is_number_integer()) {
      for (const auto& [value, name] : EnumNames<E>::names)
        if (static_cast<long long>(value) == j.get<long long>()) {
          v = value;
          return;
        }
      ctx.Error("no value numbered " + j.dump());
    } else {
      ctx.Error("expected a name, got " + codec_detail::TypeOf(j));
    }
  }
  static Json Write(const E& v, WriteContext&) {
    for (const auto& [value, name] : EnumNames<E>::names)
      if (value == v) return name;
    return static_cast<long long>(v);
  }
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

template <class T>
struct Codec<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) {
      ctx.Error("expected an object path, got " + codec_detail::TypeOf(j));
      return;
    }
    const std::string path = j.get<std::string>();
    GameObject* go = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!go) {
      ctx.Error("no object at \"" + path + "\"");
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      v = go;
    } else {
      T* component = go->GetComponent<T>();
      if (!component) {
        ctx.Error("object \"" + path + "\" has no component of the referenced type");
        return;
      }
      v = component;
    }
  }
  static Json Write(const Ref<T>& v, WriteContext& ctx) {
    const T* target = v.get();
    return target && ctx.reference ? ctx.reference(target) : Json();
  }
};

template <>
struct Codec<PrefabRef> {
  static void Read(const Json& j, PrefabRef& v, ReadContext& ctx);
  static Json Write(const PrefabRef& v, WriteContext&) { return v.file.empty() ? Json() : Json(v.file); }
};

template <class T>
struct Codec<AssetRef<T>> {
  static void Read(const Json& j, AssetRef<T>& v, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v = {};
      return;
    }
    if (!j.is_string()) {
      ctx.Error("expected an asset file, got " + codec_detail::TypeOf(j));
      return;
    }
    std::shared_ptr<Asset> asset = LoadAssetForField(ctx, j.get<std::string>());
    if (!asset) return;  // already reported
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
      ctx.Error("asset \"" + j.get<std::string>() + "\" is not of the expected type");
      return;
    }
    v.file = j.get<std::string>();
    v.asset = std::move(typed);
  }
  static Json Write(const AssetRef<T>& v, WriteContext&) { return v.file.empty() ? Json() : Json(v.file); }
};

// Records: plain structs with a Reflect member (a Gear inside a list).
template <class T>
    struct Codec < T,
    std::enable_if_t < std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(T & t, Reflector& r) {
  t.Reflect(r);
} >> {static void Read(const Json& j, T& v, ReadContext& ctx){ReadFields(v, j, ctx);
}  // namespace engine
static Json Write(const T& v, WriteContext& ctx) {
  return WriteFields(const_cast<T&>(v), ctx);
}
}
;

template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, got " + codec_detail::TypeOf(j));
      return;
    }
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      Reflector::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      Codec<T>::Read(j[i], out[i], ctx);
    }
    v = std::move(out);
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const T& item : v) out.push_back(Codec<T>::Write(item, ctx));
    return out;
  }
};

template <>
struct Codec<SceneEvent> {
  static void Read(const Json& j, SceneEvent& v, ReadContext& ctx);
  static Json Write(const SceneEvent& v, WriteContext& ctx);
};

}  // namespace engine
