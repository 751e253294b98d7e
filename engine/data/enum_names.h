#pragma once
// EnumNames<E>: the names of an enum's values in content files. Specialise it
// for every enum used as a field:
//   template <> struct engine::EnumNames<RaceStage> {
//     static constexpr std::array names{std::pair{RaceStage::Launch, "Launch"}, ...};
//   };
#include <array>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

}  // namespace engine
