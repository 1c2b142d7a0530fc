/*
 * Checks how Singleton follows its instance through creation, destruction and lookup, and how
 * PrefController stores booleans and the current level as integer preferences. The tests step the
 * world after a Destroy and before reading Instance, so that the removal has been carried out.
 */
#include "frame/Singleton.h"
#include "frame/PrefController.h"
#include "frame/Stores.h"
#include "tests/frame/frame_fixture.h"

namespace game {
namespace {

class Solo : public Singleton<Solo> {};

using SingletonTest = testing::FrameTest;

TEST_F(SingletonTest, RegistersOnCreationAndClearsOnlyItself) {
  auto* first = Make("first")->AddComponent<Solo>();
  auto* second = Make("second")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), second) << "the latest creation wins";
  world->Destroy(&first->gameObject());
  world->Step();
  EXPECT_EQ(Solo::Instance(), second) << "the first did not clear the second's registration";
  world->Destroy(&second->gameObject());
  world->Step();
  EXPECT_EQ(Solo::Instance(), nullptr);
  auto* third = Make("third")->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), third);
}

TEST_F(SingletonTest, FallsBackToTheFirstActiveObjectWhileEmpty) {
  auto* a = Make("a")->AddComponent<Solo>();
  // Empties a registration that had been set, so the lookup below starts from a cleared slot.
  world->Destroy(&a->gameObject());
  world->Step();
  auto tree = std::make_unique<engine::GameObject>("found");
  auto* found = tree->AddComponent<Solo>();
  world->Instantiate(std::move(tree));
  EXPECT_EQ(Solo::Instance(), found);
}

using Prefs = testing::FrameTest;

TEST_F(Prefs, BooleansAreNonZeroIntegers) {
  EXPECT_FALSE(PrefController::GetBool("never"));
  // 2 reads as true because the test is for non-zero, while SetBool itself writes 1.
  game::Prefs().SetInt("two", 2);
  EXPECT_TRUE(PrefController::GetBool("two"));
  PrefController::SetBool("flag", true);
  EXPECT_EQ(game::Prefs().GetInt("flag"), 1);
  PrefController::SetCurrentLevel(14);
  EXPECT_EQ(PrefController::CurrentLevel(), 14);
}

}  // namespace
}  // namespace game
