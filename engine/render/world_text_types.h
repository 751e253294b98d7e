#pragma once
// Registers WorldText under its content name "WorldText".
namespace engine {
void RegisterWorldTextTypes();  // idempotent
}
