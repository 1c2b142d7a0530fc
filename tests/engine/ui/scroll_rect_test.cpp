// Scroll views: dragging moves the content within its limits, clips, and gives way to buttons.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A 400 x 600 viewport at canvas (100, 100) holding a 400 x 2000 list of twenty 100-unit rows,
// scrolled to its top: rows 0..5 show, row 0 at the top.
class UiScroll : public UiTest {
 protected:
  UiScroll() {
    view = Box("List", canvas, {100, 100, 400, 600});
    scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Make("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 2000});
    crt->SetAnchoredPosition({0, 0});
    scroll->content = crt;
    for (int i = 0; i < 20; ++i)
      rows.push_back(Box("Row" + std::to_string(i), content, {0, 1900.0f - 100.0f * i, 400, 100}));
  }
  float ContentY() { return scroll->content->anchoredPosition().y; }
  void Drag(Vec2 from, Vec2 by, int steps = 10) {
    input().PointerDown(Px(from));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input().PointerMove(Px(from + by * (static_cast<float>(i) / static_cast<float>(steps))));
      Frames(1);
    }
    input().PointerUp(Px(from + by));
    Frames(1);
  }

  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<GameObject*> rows;
};

TEST_F(UiScroll, DraggingUpScrollsTheContentWithinItsLimits) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  Drag({300, 200}, {30, 250});  // sideways movement is ignored
  EXPECT_NEAR(ContentY(), 250.0f, 1e-3f);
  EXPECT_NEAR(scroll->content->anchoredPosition().x, 0.0f, 1e-3f);
  Drag({300, 200}, {0, 5000});  // far past the bottom end
  EXPECT_NEAR(ContentY(), 1400.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  Drag({300, 600}, {0, -5000});
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 700.0f, 1e-3f);
}

TEST_F(UiScroll, AtScaleTwoAPixelIsHalfACanvasUnit) {
  screen().SetSize(2160, 3840);
  scroll->inertia = false;
  Drag({300, 200}, {0, 100});  // canvas units; 200 pixels at this scale
  EXPECT_NEAR(ContentY(), 100.0f, 1e-3f);
}

TEST_F(UiScroll, WithVerticalOffADragMovesNothing) {
  scroll->vertical = false;
  Drag({300, 200}, {0, 300});
  Frames(30);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

TEST_F(UiScroll, RowsOutsideTheViewportAreClippedAndTakeNoPointer) {
  // Row 7 lies below the viewport (canvas y 0..100), on the screen but clipped away.
  EXPECT_EQ(events().Raycast(Px({300, 50})), nullptr);
  EXPECT_EQ(events().Raycast(Px({300, 650})), rows[0]);
  DrawList list;
  CollectDrawList(*world, list);
  ASSERT_EQ(list.commands.size(), 21u);  // the view and every row: the renderer does the clipping
  EXPECT_FALSE(list.commands[0].clip.has_value());
  for (std::size_t i = 1; i < list.commands.size(); ++i) {
    ASSERT_TRUE(list.commands[i].clip.has_value());
    EXPECT_NEAR(list.commands[i].clip->y, 100.0f, 1e-3f);
    EXPECT_NEAR(list.commands[i].clip->h, 600.0f, 1e-3f);
  }
}

TEST_F(UiScroll, ADragStartedOnAButtonScrollsAndDoesNotClick) {
  scroll->inertia = false;
  auto* button = rows[2]->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Drag({300, 450}, {0, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
  // The row moved up with the content; a tap where it is now clicks it.
  Tap(Px({300, 600}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScroll, AFlickGlidesOnAndStopsAtTheEnd) {
  Drag({300, 200}, {0, 300}, 5);  // 60 units a frame
  const float released = ContentY();
  EXPECT_GT(scroll->velocity().y, 1000.0f);
  Run(0.2);
  EXPECT_GT(ContentY(), released + 50.0f);
  Run(10.0);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
  EXPECT_LE(ContentY(), 1400.0f + 1e-3f);
  const float rest = ContentY();
  Frames(10);
  EXPECT_FLOAT_EQ(ContentY(), rest);
}

}  // namespace
}  // namespace engine::testing
