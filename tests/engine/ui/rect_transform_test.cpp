// Layout: anchors, pivot, size and the anchored position derived from the local position.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/register.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

void ExpectRect(const CanvasRect& r, CanvasRect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.w, want.w, 1e-3f);
  EXPECT_NEAR(r.h, want.h, 1e-3f);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  CanvasRect inParent;  // the child's rect in the parent's local space
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The parent is 400 x 200 with its pivot at its bottom-left quarter point (0.25, 0.25), so its
// rect runs from (-100, -50) to (300, 150): the cases catch a layout that assumes centred parents.
const LayoutCase kLayouts[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {50, 25, 100, 50}},
    {"centredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {60, 5, 100, 50}},
    {"stretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 400, 200}},
    {"stretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-80, -40, 360, 180}},
    {"topLeftPivotTopLeft", {0, 1}, {0, 1}, {0, 1}, {80, 30}, {10, -10}, {-90, 110, 80, 30}},
    {"bottomRightPivotBottomRight", {1, 0}, {1, 0}, {1, 0}, {80, 30}, {-5, 5}, {215, -45, 80, 30}},
    {"topBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {-100, 110, 400, 40}},
    {"leftColumnPivotOffCentre", {0, 0}, {0, 1}, {0, 0.5f}, {50, -100}, {20, 0}, {-80, 0, 50, 100}},
};

class UiLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayout, RectInParentFollowsAnchorsPivotAndSize) {
  const LayoutCase& c = GetParam();
  GameObject* parent = Make("Parent", canvas);
  auto* prt = parent->AddComponent<RectTransform>();
  prt->SetSizeDelta({400, 200});
  prt->SetPivot({0.25f, 0.25f});
  GameObject* child = Make("Child", parent);
  auto* rt = child->AddComponent<RectTransform>();
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetSizeDelta(c.sizeDelta);
  rt->SetAnchoredPosition(c.anchoredPosition);

  const CanvasRect local = rt->rect();
  const Vec2 at = child->localPosition();
  ExpectRect({local.x + at.x, local.y + at.y, local.w, local.h}, c.inParent);
  EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

class UiRect : public UiTest {};

TEST_F(UiRect, LocalPositionIsTheTruthAndAnchoredPositionIsDerived) {
  GameObject* o = Box("Box", canvas, {100, 200, 50, 50});
  auto* rt = o->GetComponent<RectTransform>();
  // Anchored at the canvas's bottom-left corner, which is (-540, -960) from its centre.
  EXPECT_EQ(o->localPosition(), (Vec2{-440, -760}));
  o->SetLocalPosition({0, 0});  // what a tween or a drag does
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{540, 960}));
  rt->SetAnchoredPosition({10, 20});
  EXPECT_EQ(o->localPosition(), (Vec2{-530, -940}));
}

TEST_F(UiRect, ResizingAParentCarriesItsAnchoredChildren) {
  GameObject* panel = Box("Panel", canvas, {0, 0, 400, 400}, false);
  GameObject* header = Make("Header", panel);
  auto* hrt = header->AddComponent<RectTransform>();
  hrt->SetAnchors({0, 1}, {1, 1});
  hrt->SetPivot({0.5f, 1});
  hrt->SetSizeDelta({0, 60});
  hrt->SetAnchoredPosition({0, 0});
  GameObject* title = Box("Title", header, {10, 10, 100, 40});

  panel->GetComponent<RectTransform>()->SetSizeDelta({600, 800});

  // The header still hangs from the panel's top edge, stretched across it; the title keeps its
  // place in the header.
  ExpectRect(hrt->canvasRect(), {0, 740, 600, 60});
  ExpectRect(title->GetComponent<RectTransform>()->canvasRect(), {10, 750, 100, 40});
}

TEST_F(UiRect, RootCanvasScalesToWorldUnitsAndSpansTheCanvas) {
  EXPECT_FLOAT_EQ(canvas->localScale().x, 1.0f / 960.0f);
  GameObject* full = Make("Full", canvas);
  auto* rt = full->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  ExpectRect(rt->canvasRect(), {0, 0, 1080, 1920});
  // The canvas's top-right corner is one world unit up and 540/960 across.
  const auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 0.5625f, 1e-5f);
  EXPECT_NEAR(corners[2].y, 1.0f, 1e-5f);

  // A canvas inside it is laid out like any element and is not scaled again.
  GameObject* inner = Box("Inner", canvas, {0, 0, 10, 10}, false);
  inner->AddComponent<Canvas>();
  EXPECT_EQ(inner->localScale(), (Vec2{1, 1}));
}

// A file's anchored position is applied once the tree is in the world, whatever order the
// loader bound the fields in: here the child's position is bound before its parent has a size.
TEST_F(UiRect, AnchoredPositionFromAFileIsAppliedWhenTheTreeJoins) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  const ComponentType* rectType = registry.Find("RectTransform");
  ASSERT_NE(rectType, nullptr);
  BindContext ctx("test.json", nullptr);
  auto bind = [&](Component& c, const char* field, Json value) {
    rectType->FindField(field)->read(c, value, ctx, std::string("/") + field);
  };

  // As the loader does: each component joins its object, then its fields are read.
  auto panel = std::make_unique<GameObject>("Panel");
  GameObject* child = panel->AddChild(std::make_unique<GameObject>("Child"));
  Component* childRect = child->AddComponent(rectType->make());
  bind(*childRect, "anchorMin", Json::array({1, 1}));
  bind(*childRect, "anchorMax", Json::array({1, 1}));
  bind(*childRect, "anchoredPosition", Json::array({-20, -30}));
  Component* panelRect = panel->AddComponent(rectType->make());
  bind(*panelRect, "sizeDelta", Json::array({300, 200}));

  GameObject* live = world->Instantiate(std::move(panel), canvas);
  ASSERT_EQ(live->Find("Child"), child);
  // Pinned to the panel's top-right corner (150, 100), then moved by the anchored position.
  EXPECT_EQ(child->localPosition(), (Vec2{130, 70}));
  EXPECT_EQ(child->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{-20, -30}));

  // Once in the world, a value read from a file applies at once.
  bind(*childRect, "anchoredPosition", Json::array({0, 0}));
  EXPECT_EQ(child->localPosition(), (Vec2{150, 100}));
}

TEST_F(UiRect, EveryUiTypeIsRegisteredAndBadValuesNameTheirPath) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "Button", "ScrollRect", "CanvasGroup"})
    EXPECT_NE(registry.Find(name), nullptr) << name;

  const ComponentType* text = registry.Find("Text");
  auto component = text->make();
  BindContext ctx("menu.json", nullptr);
  text->FindField("alignment")->read(*component, "right", ctx, "/alignment");
  EXPECT_EQ(static_cast<Text&>(*component).alignment, TextAlign::Right);
  try {
    text->FindField("alignment")->read(*component, "middle", ctx, "/objects/0/alignment");
    FAIL() << "an unknown alignment was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "menu.json");
    EXPECT_EQ(e.jsonPath(), "/objects/0/alignment");
  }
}

}  // namespace
}  // namespace engine::testing
