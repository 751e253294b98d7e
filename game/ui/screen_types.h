#pragma once
namespace game {
void RegisterScreenTypes();  // curtains, the game screens and their labels
}
