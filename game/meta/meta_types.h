#pragma once
// Registers the meta features' components (the first-run tutorial).
namespace game {
void RegisterMetaTypes();
}
