#pragma once
// Base of every character level's controller, on the loaded level object. It carries what all
// levels share: the character's skeleton, the options bar that offers one step at a time, the
// step-completion sequence, the crane intro, the mini-game switch and the finish (DoiMu).
//
// The step contract: "current_step" names the due step (0 when the controller is created); the
// options bar offers only that one and calls DoStep<i+1>; the step's code calls StepComplete()
// exactly once when its work is done; after the fourth completion the bar stays hidden and the
// last tool calls ShowMinigame(); the mini-game (or the lose popup's continue) calls DoiMu().
//
// Subclasses register their own fields and then the base ones with DescribeLevel.
#include <string_view>

#include "engine/anim/skeleton_view.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "frame/Singleton.h"

namespace game {

class LevelController : public Singleton<LevelController> {
 public:
  // The base fields of any controller type C derived from this one.
  template <class C>
  static void DescribeLevel(engine::ComponentFields<C>& f);

  // Runs the step-completion sequence (IE_StepComplete) on this controller.
  void StepComplete();
  // Advances "current_step", tells the options, ticks, fireworks; the bar back 1.5 s later
  // unless the step is now 4.
  engine::Task IE_StepComplete();

  // Track 0 of the skeleton.
  void PlayAnim(std::string_view nameAnim, bool isLoop);
  void TurnOffMixAnim();  // default cross-fade 0
  void TurnOnMixAnim();   // default cross-fade 0.3 s
  void ClearTracksSke();

  // "Show" on the options bar's animator, unless "current_step" is 4.
  void ShowOptions();
  // One frame later, "Hide" on the options bar's animator.
  void HideOptions();

  // The crane intro several levels use as DoStep1: "crane1", 1.3 s, "idle2" and the crane button.
  void MakeStep1();
  // The crane button: claw, "crane2", 1.3 s, "idle1", then the step completes.
  void OnClickTurnOn();

  // Switches to the level's mini-game (music too).
  void ShowMinigame();
  // Ends the mini-game and runs the finish: 0.5 s, crane3 for timeCrane3 - 1 s, putIn and 1 s,
  // final and 1 s, the level marked passed, then the win popup (or the rating prompt first).
  void DoiMu();

  // The five step slots; option i calls DoStep<i+1>.
  virtual void DoStep1() = 0;
  virtual void DoStep2() = 0;
  virtual void DoStep3() = 0;
  virtual void DoStep4() = 0;
  virtual void DoStep5() = 0;

  engine::Handle<engine::SkeletonView> skeleton;
  engine::Handle<engine::GameObject> tick;
  engine::Handle<engine::GameObject> options;  // carries an Animator with "Show" and "Hide"
  engine::Handle<engine::GameObject> miniGame;
  engine::Handle<engine::GameObject> fx_finish;
  engine::Handle<engine::Button> btnTurnOn;       // may be empty
  engine::Handle<engine::GameObject> handOption;  // may be empty
  engine::Handle<engine::GameObject> step1, step2, step3, step4, step5;
  engine::ClipRef final, putIn, breath;
  float timeCrane3 = 3.0f;

 protected:
  // Registers the instance, then "current_step" = 0.
  void OnCreate() override;
  // Unregisters, then unbinds the crane button.
  void OnDestroy() override;
  // Hides the crane button and binds it; hides the hand hints of a level passed before.
  // Overrides call this first.
  void Start() override;

 private:
  engine::Task IE_HideOptions();
  engine::Task IE_MakeStep1();
  engine::Task IE_TurnOn();
  engine::Task IE_Finish();
};

template <class C>
void LevelController::DescribeLevel(engine::ComponentFields<C>& f) {
  using engine::GameObject;
  using engine::Handle;
  f.template Add<Handle<engine::SkeletonView>>("skeleton", &C::skeleton)
      .template Add<Handle<GameObject>>("tick", &C::tick)
      .template Add<Handle<GameObject>>("options", &C::options)
      .template Add<Handle<GameObject>>("miniGame", &C::miniGame)
      .template Add<Handle<GameObject>>("fx_finish", &C::fx_finish)
      .template Add<Handle<engine::Button>>("btnTurnOn", &C::btnTurnOn)
      .template Add<Handle<GameObject>>("handOption", &C::handOption)
      .template Add<Handle<GameObject>>("step1", &C::step1)
      .template Add<Handle<GameObject>>("step2", &C::step2)
      .template Add<Handle<GameObject>>("step3", &C::step3)
      .template Add<Handle<GameObject>>("step4", &C::step4)
      .template Add<Handle<GameObject>>("step5", &C::step5)
      .template Add<engine::ClipRef>("final", &C::final)
      .template Add<engine::ClipRef>("putIn", &C::putIn)
      .template Add<engine::ClipRef>("breath", &C::breath)
      .template Add<float>("timeCrane3", &C::timeCrane3);
}

}  // namespace game
