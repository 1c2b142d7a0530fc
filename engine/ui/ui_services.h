#pragma once
// Adds what a world needs for UI: the device services (Screen, Input, Camera), then SpriteSizes
// and the EventSystem. Adding them twice keeps the first ones.
namespace engine {

class World;

void AddUiServices(World& world);

}  // namespace engine
