#pragma once
// Registers the meta features' components and data assets (the store, its
// items and screens, the rewarded offer, the pets' views) under their content names.
namespace game {
void RegisterMetaTypes();  // idempotent
}
