/*
 * Registers the physics components in a fresh registry, then builds a body and a box collider
 * purely through their field tables, as loading a data file would, and reads the results back
 * through the concrete types. A field's read takes the component, the JSON value, a bind context
 * holding the file name, and the value's path. A refused value has to surface as a DataError
 * carrying that same file and path.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/register.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

TEST(PhysicsRegistry, DataFilesSetBodiesAndColliders) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  BindContext ctx("prefabs/Test.json", nullptr);

  const ComponentType* body = registry.Find("Rigidbody2D");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->FindField("gravityScale")->defaultValue, Json(1.0f));
  EXPECT_EQ(body->FindField("bodyType")->defaultValue, Json("Dynamic"));
  auto rb = body->make();
  // The component is held through its base type, so the casts below rely on make() having built
  // the type registered under that name.
  body->FindField("bodyType")->read(*rb, Json("Kinematic"), ctx, "/components/0/bodyType");
  body->FindField("gravityScale")->read(*rb, Json(0.5), ctx, "/components/0/gravityScale");
  EXPECT_EQ(static_cast<Rigidbody2D&>(*rb).bodyType(), BodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(static_cast<Rigidbody2D&>(*rb).gravityScale(), 0.5f);
  try {
    body->FindField("bodyType")->read(*rb, Json("Floating"), ctx, "/components/0/bodyType");
    // FAIL records the failure and returns from the test, so the handler below does not swallow
    // it.
    FAIL() << "an unknown body type was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "prefabs/Test.json");
    EXPECT_EQ(e.jsonPath(), "/components/0/bodyType");
  }

  const ComponentType* box = registry.Find("BoxCollider2D");
  ASSERT_NE(box, nullptr);
  auto c = box->make();
  box->FindField("isTrigger")->read(*c, Json(true), ctx, "/isTrigger");
  box->FindField("size")->read(*c, Json::array({100, 40}), ctx, "/size");
  EXPECT_TRUE(static_cast<BoxCollider2D&>(*c).isTrigger);
  EXPECT_EQ(static_cast<BoxCollider2D&>(*c).size, (Vec2{100.0f, 40.0f}));
  EXPECT_EQ(c->TypeName(), "BoxCollider2D");
  ASSERT_NE(registry.Find("CircleCollider2D"), nullptr);
  EXPECT_NE(registry.Find("CircleCollider2D")->FindField("radius"), nullptr);
}

}  // namespace
}  // namespace engine
