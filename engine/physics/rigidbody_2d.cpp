/*
 * Keeps a body's settings in its own fields and mirrors them into the Box2D body while one is
 * assigned. Setters store first and push second, so a value set without a body waits until
 * PhysicsWorld::Add assigns body_ and calls Apply.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/box2d_units.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_units;

void Rigidbody2D::Describe(ComponentFields<Rigidbody2D>& f) {
  // Going through setters instead of member pointers lets a value written to a live component
  // reach its body too.
  f.AddSetter("bodyType", &Rigidbody2D::SetBodyType, BodyType2D::Dynamic)
      .AddSetter("gravityScale", &Rigidbody2D::SetGravityScale, 1.0f)
      .AddSetter("simulated", &Rigidbody2D::SetSimulated, true)
      .AddSetter("freezeRotation", &Rigidbody2D::SetFreezeRotation, false)
      .AddSetter("velocity", &Rigidbody2D::SetVelocity, Vec2{});
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  type_ = type;
  Apply();
}

// While a body exists it holds the true value; velocity_ goes stale as soon as a step changes the
// motion.
Vec2 Rigidbody2D::velocity() const { return body_ ? ToWorld(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToMetres(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? ToDegrees(body_->GetAngularVelocity()) : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(ToRadians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Apply();
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  Apply();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  Apply();
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Rigidbody2D::OnDisable() {
  // physics_ is null for a component that was never registered, such as an object's second
  // Rigidbody2D.
  if (physics_) physics_->Remove(*this);
}

void Rigidbody2D::Apply() {
  if (!body_) return;
  const b2BodyType type = ToBox2d(type_);
  if (body_->GetType() != type) {
    body_->SetType(type);
    // SetType drops the body's contacts; touching the transform makes Box2D look for them again
    // at the start of the next step, so a pair that still touches is not reported twice.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  }
  body_->SetGravityScale(gravityScale_);
  if (body_->IsFixedRotation() != freezeRotation_) body_->SetFixedRotation(freezeRotation_);
  // Disabling drops the body's contacts and proxies, so its trigger overlaps end at the next step
  // that runs.
  if (body_->IsEnabled() != simulated_) body_->SetEnabled(simulated_);
}

}  // namespace engine
