#pragma once
namespace game {
void RegisterServiceTypes();  // the ad facade, the publisher and social bridges, the statistics overlay
}
