#pragma once
namespace game {
void RegisterToolkitTypes();  // template triggers
}
