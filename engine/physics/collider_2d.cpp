/*
 * Registers a collider with its world's PhysicsWorld while it is enabled and answers questions
 * from its object and fixture.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

// An enabled collider can still lack a fixture, when its shape is scaled to almost nothing.
bool Collider2D::touchable() const { return fixture_ != nullptr && fixture_->GetBody()->IsEnabled(); }

void Collider2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
