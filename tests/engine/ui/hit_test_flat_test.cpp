#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using UiFlat = testing::WorldTest;

// An element scaled to nothing on one axis (a bar folded away by its animation) must not take
// presses meant for what lies under it.
TEST_F(UiFlat, AnElementFoldedFlatCoversNothing) {
  AddUiServices(*world);
  auto* canvas = Make("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* under = Make("under", canvas);
  under->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
  under->AddComponent<Image>();
  auto* flat = Make("flat", canvas);
  flat->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
  flat->AddComponent<Image>();
  flat->SetLocalScale({1, 0});
  world->Step();
  auto& events = world->Service<EventSystem>();
  const Vec2 centre{540, 960};
  const auto hits = events.GraphicsUnder(centre);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(&hits.front()->gameObject(), under);
  const Vec2 far{100, 100};
  EXPECT_TRUE(events.GraphicsUnder(far).empty());
}

}  // namespace
}  // namespace engine
