// What the canvases draw: order, alphas, clips, and the looks of images, texts and buttons.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/sprite_info.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// The draw tests build a tree on the shared canvas, collect it and compare the commands. Collect
// reads the live world into a new list, so a test can change a component and collect again without
// running a frame. The button test does run frames, because a press takes effect when queued input
// is handled.
class UiDraw : public UiTest {
 protected:
  DrawList Collect() {
    DrawList list;
    CollectDrawList(*world, list);
    return list;
  }
  // The sprite names of a frame, back to front: each test's boxes are named by their sprite.
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (const auto& c : Collect().commands) out.push_back(c.sprite);
    return out;
  }
  // Relies on Box adding an Image by default: the lookup is dereferenced without a check.
  GameObject* Named(const char* name, GameObject* parent, CanvasRect r = {0, 0, 100, 100}) {
    GameObject* o = Box(name, parent, r);
    o->GetComponent<Image>()->sprite = name;
    return o;
  }
};

TEST_F(UiDraw, ParentsBeforeChildrenSiblingsInOrderOverrideCanvasesLast) {
  GameObject* a = Named("a", canvas);
  Named("a1", a);
  GameObject* b = Named("b", canvas);
  Named("c", canvas);
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "a1", "b", "c"}));

  // An overriding canvas lifts its object and the subtree out of the tree order. With c left at
  // the base, b at 5 and a at 9, the frame is c, b, a, and a1 follows its parent although it has
  // no canvas of its own.
  auto* top = b->AddComponent<Canvas>();
  top->overrideSorting = true;
  top->sortingOrder = 5;
  auto* higher = a->AddComponent<Canvas>();
  higher->overrideSorting = true;
  higher->sortingOrder = 9;
  EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b", "a", "a1"}));

  // Root canvases by their sorting order; a second one made later draws over the first.
  GameObject* popup = Make("Popup");
  popup->AddComponent<Canvas>();
  Named("p", popup);
  // The nested canvases stay in place with orders 9 and 5, but without the override those numbers
  // count for nothing and tree order returns.
  higher->overrideSorting = false;
  top->overrideSorting = false;
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "a1", "b", "c", "p"}));
  popup->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Order(), (std::vector<std::string>{"p", "a", "a1", "b", "c"}));
}

TEST_F(UiDraw, InactiveDisabledAndUncanvassedGraphicsDrawNothing) {
  Named("shown", canvas);
  Named("inactive", canvas)->SetActive(false);
  Named("disabled", canvas)->GetComponent<Image>()->SetEnabled(false);
  GameObject* hiddenCanvas = Make("Hidden");
  // The object stays active and its image enabled, so the disabled Canvas is the sole reason the
  // child is left out.
  hiddenCanvas->AddComponent<Canvas>()->SetEnabled(false);
  Named("inDisabledCanvas", hiddenCanvas);
  GameObject* loose = Make("Loose");  // no canvas above it
  Named("loose", loose);
  EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));
}

TEST_F(UiDraw, CanvasGroupAlphasMultiplyDownTheTree) {
  GameObject* outer = Named("outer", canvas);
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Named("inner", outer);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The image's own alpha joins the product: 0.8 * 0.5 * 0.5 = 0.2, while outer gives 1 * 0.5 =
  // 0.5. Red stays at 1 because groups scale alpha alone.
  inner->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  const DrawList list = Collect();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.2f);
  EXPECT_FLOAT_EQ(list.commands[1].color.r, 1.0f);
}

TEST_F(UiDraw, QuadsLandInCanvasPointsWithRotationAndMirroring) {
  GameObject* o = Named("box", canvas, {100, 200, 300, 50});
  DrawCommand c = Collect().commands.at(0);
  EXPECT_EQ(c.kind, DrawCommand::Kind::Sprite);
  // The command carries the middle of the rect, not the pivot, which Box puts at the bottom-left
  // corner: 100 + 300 / 2 = 250 and 200 + 50 / 2 = 225.
  EXPECT_EQ(c.center, (Vec2{250, 225}));
  EXPECT_EQ(c.size, (Vec2{300, 50}));
  EXPECT_FLOAT_EQ(c.rotation, 0.0f);

  o->SetLocalRotation(90);
  // Scale is folded into the size with its sign: 300 * -1 = -300 and 50 * 2 = 100. A mirrored
  // element is thus told by its negative width, and its rotation stays at 90.
  o->SetLocalScale({-1, 2});
  c = Collect().commands.at(0);
  EXPECT_NEAR(c.rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(c.size.x, -300.0f, 1e-3f);
  EXPECT_NEAR(c.size.y, 100.0f, 1e-3f);
}

TEST_F(UiDraw, ImagesFillTextsAndNativeSizes) {
  GameObject* bar = Box("Bar", canvas, {0, 0, 400, 20});
  auto* barImage = bar->GetComponent<Image>();
  barImage->fillAmount = 0.25f;
  GameObject* icon = Named("icon", canvas, {0, 100, 10, 10});
  icon->GetComponent<Image>()->fillAmount = 1.5f;  // clamped
  // Made without an image, so the label yields one text command and sits at index 2.
  GameObject* label = Box("Label", canvas, {0, 200, 300, 60}, false);
  auto* text = label->AddComponent<Text>();
  text->text = "Level 3";
  text->fontSize = 40;
  text->alignment = TextAlign::Left;
  text->bold = true;

  const DrawList list = Collect();
  ASSERT_EQ(list.commands.size(), 3u);
  // A plain rectangle draws only its filled part; a sprite passes the amount on.
  EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Rect);
  // A quarter of 400 is 100 wide. The left edge stays at 0, which puts the centre at 50 rather
  // than at the bar's own 200.
  EXPECT_EQ(list.commands[0].center, (Vec2{50, 10}));
  EXPECT_EQ(list.commands[0].size, (Vec2{100, 20}));
  EXPECT_FLOAT_EQ(list.commands[1].fillAmount, 1.0f);
  const DrawCommand& t = list.commands[2];
  EXPECT_EQ(t.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(t.text, "Level 3");
  EXPECT_FLOAT_EQ(t.fontSize, 40.0f);
  EXPECT_EQ(t.align, TextAlign::Left);
  EXPECT_TRUE(t.bold);

  // An empty bar gives no command at all, rather than one of zero width, so just the icon and the
  // label remain.
  barImage->fillAmount = 0.0f;
  EXPECT_EQ(Collect().commands.size(), 2u);

  struct Catalogue final : SpriteInfo {
    std::optional<Vec2> NaturalSize(std::string_view s) const override {
      return s == "icon" ? std::optional<Vec2>(Vec2{64, 32}) : std::nullopt;
    }
  } catalogue;
  world->Service<SpriteSizes>().SetSource(&catalogue);
  icon->GetComponent<Image>()->SetNativeSize();
  EXPECT_EQ(icon->GetComponent<RectTransform>()->size(), (Vec2{64, 32}));
  // With no natural size to be had, the element falls back to 100 x 100 instead of keeping the 64
  // x 32 it had.
  icon->GetComponent<Image>()->sprite = "unknown";
  icon->GetComponent<Image>()->SetNativeSize();
  EXPECT_EQ(icon->GetComponent<RectTransform>()->size(), (Vec2{100, 100}));
  // The catalogue is a local handed over by address, while the world belongs to the fixture and
  // outlives it, so the pointer is cleared before the test returns.
  world->Service<SpriteSizes>().SetSource(nullptr);
}

TEST_F(UiDraw, ButtonLooksPressedWhileHeldAndGreyedWhenNotInteractable) {
  GameObject* o = Named("button", canvas, {0, 0, 200, 100});
  Named("label", o, {0, 0, 200, 100});
  auto* button = o->AddComponent<Button>();
  const Color base = Collect().commands[0].color;

  input().PointerDown(Px({100, 50}));
  Frames(1);
  DrawList held = Collect();
  EXPECT_TRUE(button->isPressed());
  for (const auto& c : held.commands) {  // the whole button shrinks about its pivot, label too
    // 95% of 200. The label has no Button of its own, so this also shows that the look reaches the
    // children.
    EXPECT_NEAR(c.size.x, 190.0f, 1e-3f);
    EXPECT_LT(c.color.r, base.r);
  }
  // The pivot is the bottom-left corner, so the label's centre moves from 100 to 100 * 0.95 = 95.
  EXPECT_NEAR(held.commands[1].center.x, 95.0f, 1e-3f);

  input().PointerUp(Px({100, 50}));
  Frames(1);
  // Compared exactly: release must bring back the original colour and size, with no drift left
  // over from the press.
  EXPECT_EQ(Collect().commands[0].color, base);
  EXPECT_EQ(Collect().commands[0].size, (Vec2{200, 100}));

  button->interactable = false;
  // Index 1 is the label, so greying reaches the children too, and it shows without a frame being
  // run.
  const Color grey = Collect().commands[1].color;
  EXPECT_LT(grey.r, base.r);
  EXPECT_LT(grey.a, base.a);
  input().PointerDown(Px({100, 50}));
  Frames(1);
  EXPECT_FALSE(button->isPressed());  // a disabled button does not go down
  EXPECT_EQ(Collect().commands[0].size, (Vec2{200, 100}));
}

}  // namespace
}  // namespace engine::testing
