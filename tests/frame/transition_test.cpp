/*
 * Times the cover that TransitionScene puts over the screen: it is up as soon as it is shown and
 * leaves one second after the hide is asked for. The fixture gives the scene an inactive child
 * with the real skeleton, so the assets must be reachable.
 */
#include "engine/anim/register.h"
#include "engine/anim/skeleton_view.h"
#include "frame/TransitionScene.h"
#include "tests/frame/frame_fixture.h"

namespace game {
namespace {

class Transition : public testing::FrameTest {
 protected:
  Transition() {
    // The asset folder comes from the environment variable when it is set, otherwise from "assets"
    // under the working directory.
    engine::AddAnimCatalogues(*world, std::getenv("MENDABLES_ASSETS") ? std::getenv("MENDABLES_ASSETS") : "assets");
    auto tree = std::make_unique<engine::GameObject>("TransitionScene");
    auto* t = tree->AddComponent<TransitionScene>();
    auto* child = tree->CreateChild("transition");
    child->SetActive(false);
    auto* view = child->AddComponent<engine::SkeletonView>();
    view->SetSkeletonData(world->Service<engine::SkeletonCatalogue>().Load("Transition"));
    t->skeleton = view;
    world->Instantiate(std::move(tree));
    transition = t;
  }
  TransitionScene* transition = nullptr;
};

TEST_F(Transition, CoversThenUncoversAfterOneSecondOfGameTime) {
  transition->ShowTransition();
  EXPECT_TRUE(transition->OnScreen());
  transition->HideTransition();
  Run(0.9);
  EXPECT_TRUE(transition->OnScreen());
  Run(0.2);
  EXPECT_FALSE(transition->OnScreen());
}

TEST_F(Transition, AShowDuringAHideKeepsTheNewCover) {
  transition->ShowTransition();
  transition->HideTransition();
  Run(0.5);
  transition->ShowTransition();
  // The first hide was due at 1.0 s and this run ends at 1.5 s, so a hide that was still pending
  // would have removed the cover.
  Run(1.0);
  EXPECT_TRUE(transition->OnScreen()) << "the earlier hide must not take the new cover away";
}

}  // namespace
}  // namespace game
