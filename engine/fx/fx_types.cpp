#include "engine/fx/fx_types.h"

namespace engine {

void RegisterFxTypes() {}

}  // namespace engine
