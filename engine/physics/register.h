#pragma once
// Adds the physics components (Rigidbody2D, BoxCollider2D, CircleCollider2D) to a registry.
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
