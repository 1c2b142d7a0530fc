/*
 * Registers the concrete physics components, each under the string its TypeName() returns.
 * Collider2D is abstract, so its box and circle subclasses stand for it.
 */
#include "engine/physics/register.h"

#include "engine/core/registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<Rigidbody2D>("Rigidbody2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine
