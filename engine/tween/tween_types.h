#pragma once
namespace engine {
void RegisterTweenTypes();  // the tween sample's probe
}
