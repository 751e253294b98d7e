#pragma once
namespace engine {
void RegisterFxTypes();  // haptics and feedback sequences
}
