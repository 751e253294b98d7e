#pragma once
// FieldType: how one type of field reads from and writes to content, with the
// C++ type erased, so that a component's Reflect reaches the content format
// only through these two calls and never includes the JSON library itself.
//
// FieldTypeOf<T>() gives T's. The value types (bool, numbers, text, vectors,
// Color, rotations, PrefabRef, SceneEvent) and the few types with a codec of
// their own define theirs in a source file that reads JSON; the families
// (enums, references, asset references, records, lists) are made in
// reflector.h from operations that need no JSON. A type the reflector cannot
// read fails to link ("FieldTypeFor<...>::Get() undefined"): give it a
// Reflect member, EnumNames, or a codec (engine/data/codecs.h).
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
struct ReadContext;
struct WriteContext;

struct FieldType {
  using ReadFn = void (*)(const FieldType& type, const Json& in, void* value, ReadContext& ctx);
  using WriteFn = void (*)(const FieldType& type, const void* value, Json& out, WriteContext& ctx);
  ReadFn read;
  WriteFn write;
  const void* family = nullptr;  // the operations a family's read and write call on the value
};

// Specialised per type or family with `static const FieldType& Get();`.
template <class T, class = void>
struct FieldTypeFor;

template <class T>
const FieldType& FieldTypeOf() {
  return FieldTypeFor<std::remove_cv_t<T>>::Get();
}

}  // namespace engine
