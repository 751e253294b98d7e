/*
 * Translates a material's properties and keywords into the DrawState used for sorting and
 * batching; a material that sets none of them comes out opaque and writing depth.
 */
#include "engine/render/draw_list.h"

#include "engine/render/material.h"

namespace engine {

DrawState DrawState::Of(const Material& material) {
  DrawState state;
  state.srcBlend = material.GetInt("_SrcBlend", static_cast<int>(BlendFactor::One));
  state.dstBlend = material.GetInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
  // A blended material without the two factors still has to blend like one.
  if (material.IsKeywordEnabled("_ALPHABLEND_ON") && !state.blends()) {
    state.srcBlend = static_cast<int>(BlendFactor::SrcAlpha);
    state.dstBlend = static_cast<int>(BlendFactor::OneMinusSrcAlpha);
  }
  state.zWrite = material.GetInt("_ZWrite", 1) != 0;
  state.premultiply = material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  // A _Cutoff value alone does nothing: without the keyword the cutoff stays negative, which means
  // no cut-out.
  if (material.IsKeywordEnabled("_ALPHATEST_ON")) state.cutoff = material.GetFloat("_Cutoff", 0.5f);
  return state;
}

}  // namespace engine
