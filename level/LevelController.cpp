/*
 * Drives one level from its options bar to the win popup. A finished step goes through
 * StepComplete, which advances the step, tells the option buttons, plays the fireworks and brings
 * the bar back. The mini-game runs between ShowMinigame and DoiMu, and DoiMu starts the finish,
 * which saves the pass and opens the last popup. The fixed waits in the sequences pace the
 * skeleton's animations, so a changed clip length needs its wait changed too.
 */
#include "level/LevelController.h"

#include <string>

#include "engine/anim/animator.h"
#include "frame/ActionController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/PrefController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/UtilsMain.h"
#include "level/GameplayController.h"
#include "level/PopupsGameController.h"
#include "level/WinPopup.h"
#include "services/RateManager.h"

namespace game {
namespace {

constexpr int kLastOfferedStep = 4;  // after the fourth completion the bar stays hidden

std::string PerLevelKey(const char* base, int level) { return std::string(base) + std::to_string(level); }

engine::Animator* OptionsAnimator(const engine::Handle<engine::GameObject>& options) {
  return options ? options->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void LevelController::OnCreate() {
  Singleton::OnCreate();
  // Done at creation, not in Start: the option buttons read the step in their own Start and must
  // see 0, not the previous level's count.
  PrefController::SetCurrentStep(0);
}

void LevelController::OnDestroy() {
  Singleton::OnDestroy();
  // A level left during its mini-game (quit from the settings, home) never reaches its finish;
  // the next level must not think a mini-game is on.
  UtilsMain::isPlayingMinigame = false;
  if (btnTurnOn) btnTurnOn->onClick.RemoveAllListeners();
}

void LevelController::Start() {
  if (btnTurnOn) {
    btnTurnOn->gameObject().SetActive(false);
    btnTurnOn->onClick.AddListener([this] { OnClickTurnOn(); });
  }
  // On a replay of a passed level the hints are hidden; IE_Finish writes this key.
  if (PrefController::GetBool(PerLevelKey(KeyController::PASS_LEVEL, PrefController::CurrentLevel()))) {
    if (handOption) handOption->SetActive(false);
    if (btnTurnOn && btnTurnOn->gameObject().childCount() > 0) btnTurnOn->gameObject().child(0)->SetActive(false);
  }
}

void LevelController::StepComplete() { StartSequence("IE_StepComplete", IE_StepComplete()); }

engine::Task LevelController::IE_StepComplete() {
  // The step moves on before the event is raised, because the option buttons redraw from it. Going
  // from 1 to 2 ticks button 1 and unlocks button 2; in the other order they would redraw the old
  // state.
  PrefController::SetCurrentStep(PrefController::CurrentStep() + 1);
  ActionController::StepCompleted.Raise();
  Prefs().SetInt(KeyController::COUNT_STEP_PASS, Prefs().GetInt(KeyController::COUNT_STEP_PASS) + 1);
  if (tick) tick->SetActive(true);
  if (auto* gameplay = GameplayController::Instance()) gameplay->ShowFireWork();
  co_await engine::Wait(1.5);
  if (tick) tick->SetActive(false);
  ShowOptions();
}

void LevelController::PlayAnim(std::string_view nameAnim, bool isLoop) {
  if (skeleton) skeleton->SetAnimation(0, nameAnim, isLoop);
}

void LevelController::TurnOffMixAnim() {
  // With no mix time the next animation cuts in directly; TurnOnMixAnim sets a 0.3 s blend.
  if (skeleton) skeleton->defaultMix = 0.0f;
}

void LevelController::TurnOnMixAnim() {
  if (skeleton) skeleton->defaultMix = 0.3f;
}

void LevelController::ClearTracksSke() {
  if (skeleton) skeleton->ClearTracks();
}

void LevelController::ShowOptions() {
  if (PrefController::CurrentStep() == kLastOfferedStep) return;
  if (auto* anim = OptionsAnimator(options)) anim->Play("Show");
}

void LevelController::HideOptions() { StartSequence("IE_HideOptions", IE_HideOptions()); }

engine::Task LevelController::IE_HideOptions() {
  // ItemOptionUI calls the step method right after HideOptions, so the step begins first and the
  // bar follows a frame later.
  co_await engine::NextFrame();
  if (auto* anim = OptionsAnimator(options)) anim->Play("Hide");
}

void LevelController::MakeStep1() { StartSequence("IE_MakeStep1", IE_MakeStep1()); }

engine::Task LevelController::IE_MakeStep1() {
  if (handOption) handOption->SetActive(false);
  PlayAnim("crane1", false);
  co_await engine::Wait(1.3);
  PlayAnim("idle2", true);
  // The step pauses here until the player taps: OnClickTurnOn plays the second half, and its
  // sequence ends in StepComplete.
  if (btnTurnOn) btnTurnOn->gameObject().SetActive(true);
}

void LevelController::OnClickTurnOn() {
  StartSequence("IE_TurnOn", IE_TurnOn());
  // Hidden at once, so a second tap cannot run the sequence again and complete the step twice.
  if (btnTurnOn) btnTurnOn->gameObject().SetActive(false);
}

engine::Task LevelController::IE_TurnOn() {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->claw, 1.0f);
  PlayAnim("crane2", false);
  co_await engine::Wait(1.3);
  PlayAnim("idle1", true);
  StepComplete();
}

void LevelController::ShowMinigame() {
  auto* music = MusicController::Instance();
  // The music player ignores Play while another track is assigned, so the old track has to be
  // stopped first. DoiMu does the same on the way back.
  if (music) music->Stop();
  if (miniGame) miniGame->SetActive(true);
  UtilsMain::isPlayingMinigame = true;
  if (music) music->Play(music->musicMiniGame, 0.2f);
}

void LevelController::DoiMu() {
  auto* music = MusicController::Instance();
  if (music) music->Stop();
  if (miniGame) miniGame->SetActive(false);
  // Cleared before the finish starts; OnDestroy covers a level that is left before reaching this
  // point.
  UtilsMain::isPlayingMinigame = false;
  if (music) music->Play(music->musicGame, 0.2f);
  StartSequence("IE_Finish", IE_Finish());
}

engine::Task LevelController::IE_Finish() {
  // The level is already won, so skipping it is no longer offered while the closing animation
  // runs.
  if (auto* gameplay = GameplayController::Instance(); gameplay && gameplay->btnSkipLevel)
    gameplay->btnSkipLevel->gameObject().SetActive(false);
  co_await engine::Wait(0.5);
  TurnOffMixAnim();
  PlayAnim("crane3", false);
  // Splits the length of "crane3" so that putIn sounds one second before its end: with timeCrane3
  // at 3.0 the waits are 2.0 and 1.0, and "final" starts as the clip ends. The value should not be
  // below 1.
  co_await engine::Wait(timeCrane3 - 1.0);
  auto* sound = SoundController::Instance();
  if (sound) sound->PlayOneShot(putIn, 1.0f);
  co_await engine::Wait(1.0);
  if (fx_finish) fx_finish->SetActive(true);
  if (sound) sound->Play(final, 1.0f);
  PlayAnim("final", true);
  co_await engine::Wait(1.0);
  if (sound) sound->Stop();
  const int n = PrefController::CurrentLevel();
  // Saved before any popup opens, so quitting there keeps the pass. For level 3 the key ends in
  // "3"; the home list reads it for its badge, and the entry named after the character is set
  // beside it.
  Prefs().SetInt(PerLevelKey(KeyController::PASS_LEVEL, n), 1);
  if (auto* gameplay = GameplayController::Instance();
      gameplay && n >= 0 && static_cast<std::size_t>(n) < gameplay->nameChars.size())
    Prefs().SetInt(gameplay->nameChars[static_cast<std::size_t>(n)], 1);
  auto showWin = [] {
    if (auto* popups = PopupsGameController::Instance(); popups && popups->winPopup) popups->winPopup->Show(true);
  };
  // When this is already true the rating flow is bypassed and the win popup opens directly.
  if (RateManager::IsCallShowRate()) {
    showWin();
    co_return;
  }
  auto* ui = ShareUIController::Instance();
  // The cast gives null if the shared UI holds no RateManager, and the test below then falls
  // through to the win popup.
  auto* rate = ui ? dynamic_cast<RateManager*>(ui->rateManager.Get()) : nullptr;
  // Every level ends on the win popup: when the rating flow declines, the finish shows it.
  if (!rate || !rate->ShowPopup()) showWin();
}

}  // namespace game
