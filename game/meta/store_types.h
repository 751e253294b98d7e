#pragma once
namespace game {
void RegisterStoreTypes();  // the store, its items, its screen, the rewarded offer and the pets' views
}
