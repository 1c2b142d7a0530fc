#pragma once
// Adds the device services a world needs for input and layout: Screen, Input and Camera.
// Adding them twice keeps the first ones.
namespace engine {

class World;

void AddDeviceServices(World& world);

}  // namespace engine
