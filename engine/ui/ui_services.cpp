/*
 * Adds the device services, then the two UI services where the world lacks them, so an existing
 * one keeps its state.
 */
#include "engine/ui/ui_services.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_info.h"

namespace engine {

void AddUiServices(World& world) {
  AddDeviceServices(world);
  if (!world.FindService<SpriteSizes>()) world.AddService<SpriteSizes>();
  if (!world.FindService<EventSystem>()) world.AddService<EventSystem>(world);
}

}  // namespace engine
