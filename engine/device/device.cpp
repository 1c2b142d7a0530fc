/*
 * Looks up each service by its exact type before adding it, so a Screen given another size earlier
 * survives.
 */
#include "engine/device/device.h"

#include "engine/device/camera.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"

namespace engine {

void AddDeviceServices(World& world) {
  if (!world.FindService<Screen>()) world.AddService<Screen>();
  if (!world.FindService<Input>()) world.AddService<Input>(world);
  if (!world.FindService<Camera>()) world.AddService<Camera>(world);
}

}  // namespace engine
