#pragma once
namespace game {
void RegisterServicesTypes();  // the publisher and social bridges and the statistics overlay
}
