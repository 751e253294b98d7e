#pragma once
// Registers the game's UI element framework (UIElement, UIManager,
// TextController) under its content names. Idempotent.
namespace game {
void RegisterUiElementTypes();
}
