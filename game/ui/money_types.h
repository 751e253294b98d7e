#pragma once
namespace game {
void RegisterMoneyTypes();  // money counters, flying money and generators
}
