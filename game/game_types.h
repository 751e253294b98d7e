#pragma once
// Registers every game component and data-asset type under its content name.
namespace game {
void RegisterGameTypes();  // idempotent; call before loading content
}
