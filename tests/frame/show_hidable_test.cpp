/*
 * Exercises the show and hide cycle of ShowHidable through a popup that counts its hooks, with and
 * without an animator. MakePopup hands out an inactive panel, because Show ignores one that is
 * already active. Animated popups get states half a second long, so the tests step to just before
 * or just after a state's end; without an animator the work must be finished when the call
 * returns. The callbacks from Count share one counter, so completions tells how many of a test's
 * calls ran to their end.
 */
#include "engine/anim/animator.h"
#include "frame/ShowHidable.h"
#include "tests/frame/frame_fixture.h"

namespace game {
namespace {

// Counts the hooks a popup gets.
class Popup : public ShowHidable {
 public:
  int shown = 0, hidden = 0, bound = 0, unbound = 0;

 protected:
  void OnShowCompleted() override { ++shown; }
  void OnHideCompleted() override { ++hidden; }
  void AddListener() override { ++bound; }
  void RemoveListener() override { ++unbound; }
};

std::shared_ptr<engine::AnimatorController> ShowAndHide(float seconds) {
  auto c = std::make_shared<engine::AnimatorController>();
  for (const char* name : {"Show", "Hide"}) {
    engine::AnimatorState s;
    s.name = name;
    s.length = seconds;
    c->states[name] = s;
  }
  return c;
}

class ShowHide : public testing::FrameTest {
 protected:
  Popup* MakePopup(bool animated) {
    auto tree = std::make_unique<engine::GameObject>("Popup");
    tree->SetActive(false);
    auto* anim = tree->AddComponent<engine::Animator>();
    auto* popup = tree->AddComponent<Popup>();
    if (animated) {
      anim->SetController(ShowAndHide(0.5f));
      popup->anim = anim;
    }
    // The world takes over the tree itself, so the popup pointer taken above still names the live
    // component.
    world->Instantiate(std::move(tree));
    return popup;
  }
  int completions = 0;
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
};

TEST_F(ShowHide, AnimatedShowCompletesWhenTheShowStateEnds) {
  Popup* p = MakePopup(true);
  p->Show(true, Count());
  EXPECT_TRUE(p->Showing());
  EXPECT_EQ(p->CurrentShowState(), ShowState::ShowAnimation);
  EXPECT_EQ(p->bound, 1);
  // 0.4 s is short of the 0.5 s state, and the next 0.2 s carries it past the end.
  Run(0.4);
  EXPECT_EQ(p->shown, 0);
  Run(0.2);
  EXPECT_EQ(p->CurrentShowState(), ShowState::Show);
  EXPECT_EQ(p->shown, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(ShowHide, ShowOnAShowingPanelDoesNothingEvenMidHide) {
  Popup* p = MakePopup(true);
  // Shows at once and without a callback, so the single completion counted below belongs to the
  // hide.
  p->Show(false);
  p->Hide(true, Count());
  p->Show(true, Count());  // still active: ignored
  Run(0.6);
  EXPECT_FALSE(p->Showing());
  EXPECT_EQ(p->hidden, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(p->unbound, 1);
}

TEST_F(ShowHide, HideDuringTheShowAnimationCancelsTheShow) {
  Popup* p = MakePopup(true);
  p->Show(true, Count());
  Run(0.2);
  p->Hide(true, Count());
  // The show would have ended 0.3 s into this run and the hide ends at 0.5 s. Both moments pass,
  // so shown staying 0 means the show was dropped and not just late.
  Run(0.6);
  EXPECT_FALSE(p->Showing());
  EXPECT_EQ(p->shown, 0);
  EXPECT_EQ(p->hidden, 1);
  EXPECT_EQ(completions, 1) << "only the hide's callback ran";
}

TEST_F(ShowHide, WithoutAnAnimatorShowAndHideAreImmediateAndHideSkipsItsHook) {
  Popup* p = MakePopup(false);
  p->Show(true, Count());
  EXPECT_EQ(p->CurrentShowState(), ShowState::Show);
  EXPECT_EQ(p->shown, 1);
  p->Hide(true, Count());
  EXPECT_FALSE(p->Showing());
  // Without an animator the hide still runs its callback, hence two completions, but not
  // OnHideCompleted.
  EXPECT_EQ(p->hidden, 0);
  EXPECT_EQ(completions, 2);
}

TEST_F(ShowHide, ExitOnAnInactivePanelDoesNothing) {
  Popup* p = MakePopup(true);
  p->Exit();
  EXPECT_FALSE(p->Showing());
  EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
}

TEST_F(ShowHide, APanelLeftActiveCountsAsShowing) {
  Popup* p = MakePopup(false);
  // Activating the object directly bypasses Show, so the state stays Hide while the later Show is
  // ignored.
  p->gameObject().SetActive(true);
  p->Show(true, Count());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
}

TEST_F(ShowHide, StateChangesAreReportedWithTheNewActivity) {
  Popup* p = MakePopup(false);
  std::vector<bool> seen;
  p->AddShowStateChanged([&](ShowHidable&, bool showing) { seen.push_back(showing); });
  p->Show(true);
  p->Hide(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game
