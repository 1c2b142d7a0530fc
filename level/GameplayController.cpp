/*
 * Runs the level scene as a chain: IE_LoadLevel covers the screen on later loads, gives back the
 * old level and requests the new one; OnLevelLoaded stores the result or shows the failure panel;
 * IE_Reveal sets up the buttons and uncovers the screen. isEnterIngame separates the first load,
 * whose cover belongs to the scene switch, from later ones, which raise and lower their own.
 * loading_ marks the request whose completion counts. The fireworks run as a sequence of their own
 * beside this chain.
 */
#include "level/GameplayController.h"

#include "ads/AdsManager.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/PrefController.h"
#include "frame/ShareUIController.h"
#include "frame/SoundController.h"
#include "frame/Stores.h"
#include "frame/TransitionScene.h"
#include "frame/UtilsMain.h"
#include "level/LevelFail.h"
#include "level/LevelLoadFailPanel.h"
#include "level/PopupsGameController.h"
#include "level/SkipLevelPopup.h"
#include "level/StartPopup.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"

namespace game {
namespace {

// Null while there is no shared UI, so callers test the result before using it.
TransitionScene* Transition() {
  auto* ui = ShareUIController::Instance();
  return ui ? ui->transitionScene.Get() : nullptr;
}

void TapSound() {
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
}

}  // namespace

void GameplayController::Describe(engine::ComponentFields<GameplayController>& f) {
  f.Add("curLevel", &GameplayController::curLevel)
      .Add("topBar", &GameplayController::topBar)
      .Add("btnHome", &GameplayController::btnHome)
      .Add("btnSetting", &GameplayController::btnSetting)
      .Add("btnSkipLevel", &GameplayController::btnSkipLevel)
      .Add("btnHideUI", &GameplayController::btnHideUI)
      .Add("fireWorkLeft", &GameplayController::fireWorkLeft)
      .Add("fireWorkRight", &GameplayController::fireWorkRight)
      .Add("nameChars", &GameplayController::nameChars)
      .Add("canvas", &GameplayController::canvas)
      .Add("isSearchingHat", &GameplayController::isSearchingHat)
      .Add("isHidingUI", &GameplayController::isHidingUI)
      .Add("nameAddressable", &GameplayController::nameAddressable)
      .Add("isEnterIngame", &GameplayController::isEnterIngame)
      .Add("panelLoadFail", &GameplayController::panelLoadFail);
}

void GameplayController::Start() {
  StartSequence("IE_LoadLevel", IE_LoadLevel());
  // Counterpart of OnClickHome, which switches the button off while the scene is being left.
  if (btnHome) btnHome->interactable = true;
  AddListener();
  if (auto* music = MusicController::Instance()) music->Play(music->musicGame, 0.2f);
}

void GameplayController::OnDestroy() {
  Singleton::OnDestroy();
  RemoveListener();
  ReleaseLevel();
}

void GameplayController::LoadLevel() { StartSequence("IE_LoadLevel", IE_LoadLevel()); }

engine::Task GameplayController::IE_LoadLevel() {
  // Skipped on the first load. Later the old level is released only after the transition has had
  // 1.5 s, so the swap happens behind the cover.
  if (isEnterIngame) {
    if (auto* t = Transition()) t->ShowTransition();
    co_await engine::Wait(1.5);
  }
  const int n = PrefController::CurrentLevel();
  // The highest level is noted when a level is entered, not when it is won.
  NoteHighLevel(n);
  ReleaseLevel();
  // "current_level" stays in 0..14 because every writer wraps; a list too short for it fails
  // like a missing asset instead of reading past the end.
  nameAddressable =
      n >= 0 && static_cast<std::size_t>(n) < nameChars.size() ? nameChars[static_cast<std::size_t>(n)] : "";
  if (auto* assets = world().FindService<engine::AssetCatalogue>()) {
    loading_ = assets->InstantiateAsync(nameAddressable, &gameObject());
    engine::Handle<GameplayController> self(this);
    // loading_ is assigned before the callback is attached, so the identity test inside has the
    // new request to compare with.
    loading_->OnCompleted([self](engine::InstantiateOperation& handle) {
      // A request released before it finished reports a failure too; only the current one counts.
      if (self && self->loading_.get() == &handle) self->OnLevelLoaded(handle);
    });
  } else {
    engine::log::Error("Failed to load level: no asset catalogue");
  }
  // Logged when the request is made, without waiting for its result.
  if (auto* analytics = AnalyticsManager::Instance()) analytics->LogLevelStartEvent(LevelName(n));
}

void GameplayController::NoteHighLevel(int n) {
  // The analytics' "level" user property is the 1-based number of the highest level reached.
  constexpr const char* kHighLevel = "high_level";
  // The Has test gets a first value written even for level 0, where the comparison alone may not
  // hold. With 3 saved, replaying level 1 leaves 3, and entering level 4 stores 4.
  if (!Saves().Has(kHighLevel) || n > Saves().GetInt(kHighLevel)) Saves().SetInt(kHighLevel, n);
}

void GameplayController::ReleaseLevel() {
  // loading_ is emptied before the release, so a failure reported by the released request no
  // longer matches it and cannot open the failure panel for a level nobody is waiting for.
  auto op = std::exchange(loading_, nullptr);
  auto* assets = world().FindService<engine::AssetCatalogue>();
  // Without a catalogue nothing can be given back, and curLevel keeps its handle.
  if (!assets) return;
  if (op) assets->Release(op);
  if (curLevel) assets->Release(curLevel.Get());
  curLevel = nullptr;
}

void GameplayController::OnLevelLoaded(engine::InstantiateOperation& handle) {
  if (!handle.succeeded()) {
    engine::log::Error("Failed to load level: {}", handle.errorMessage());
    // Nobody would ever uncover the screen: open the transition, offer the way home, and let
    // a scene switch that waits for this level stop waiting. The cover is ours on a later load
    // and the waiting switcher's on the first load from home; any other switch uncovers itself.
    auto* scenes = ChangeSceneController::Instance();
    const bool switcherWaits = scenes && !isEnterIngame && scenes->lastScene == "Home";
    if (scenes) scenes->LevelLoadFailed();
    // On a first load from "Home", isEnterIngame is false and switcherWaits true, so the cover is
    // lifted here; on a first load from another scene both are false and it is left to that
    // switch.
    if (auto* t = Transition(); t && t->OnScreen() && (isEnterIngame || switcherWaits)) t->HideTransition();
    if (panelLoadFail) panelLoadFail->Show(true);
    return;
  }
  curLevel = handle.instance();
  // Set on success alone; the failure path has returned by now and told the scene switcher through
  // LevelLoadFailed instead.
  UtilsMain::loadLevelEnd = true;
  StartSequence("IE_Reveal", IE_Reveal());
}

engine::Task GameplayController::IE_Reveal() {
  if (btnSkipLevel) btnSkipLevel->gameObject().SetActive(RateManager::IsCallShowRate());
  // The settings button stays hidden until level 0 has been passed; LevelController::IE_Finish
  // writes that key.
  if (btnSetting)
    btnSetting->gameObject().SetActive(PrefController::GetBool(std::string(KeyController::PASS_LEVEL) + "0"));
  if (auto* popups = PopupsGameController::Instance(); popups && popups->startPopup) popups->startPopup->Show(true);
  co_await engine::Wait(1.0);
  if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
  // The flag is tested before it is set, so the first reveal leaves the cover to the scene switch.
  // A first load that fails never gets here, and the next attempt still counts as a first one.
  if (isEnterIngame)
    if (auto* t = Transition()) t->HideTransition();
  isEnterIngame = true;
}

void GameplayController::ShowFireWork() {
  if (auto* analytics = AnalyticsManager::Instance())
    analytics->LogLevelCompleteEvent(LevelName(PrefController::CurrentLevel()));
  StartSequence("IE_FireWork", IE_FireWork());
}

engine::Task GameplayController::IE_FireWork() {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->stepComplete, 1.0f);
  if (fireWorkLeft) fireWorkLeft->SetActive(true);
  if (fireWorkRight) fireWorkRight->SetActive(true);
  // LevelController waits 1.5 s after a step before it brings the options back, so the fireworks
  // overlap the returning bar by about half a second.
  co_await engine::Wait(2.0);
  if (fireWorkLeft) fireWorkLeft->SetActive(false);
  if (fireWorkRight) fireWorkRight->SetActive(false);
}

void GameplayController::OnClickHome() {
  // Switched off first, so a second tap cannot ask for another interstitial or count the level
  // twice.
  if (btnHome) btnHome->interactable = false;
  TapSound();
  if (auto* music = MusicController::Instance()) music->Stop();
  if (auto* sound = SoundController::Instance()) sound->Stop();
  CountLevelFailure(PrefController::CurrentLevel());
  // Captures nothing and looks the switcher up when called, so it can still run if this controller
  // is gone by the time the interstitial calls it.
  auto goHome = [] {
    if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Home", true);
  };
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(goHome, "", false);
  } else {
    goHome();
  }
}

void GameplayController::OnClickSetting() {
  TapSound();
  if (auto* ui = ShareUIController::Instance(); ui && ui->settingPopup) ui->settingPopup->Show(true);
}

void GameplayController::OnClickSkipLevel() {
  TapSound();
  if (auto* popups = PopupsGameController::Instance(); popups && popups->skipLevelPopup)
    popups->skipLevelPopup->Show(true);
}

void GameplayController::OnClickHideUI() {
  // One button does both directions: the flag flips first and everything below is set from its new
  // value.
  isHidingUI = !isHidingUI;
  if (topBar) topBar->SetActive(!isHidingUI);
  if (!btnHideUI) return;
  engine::GameObject& button = btnHideUI->gameObject();
  if (auto* first = button.child(0)) first->SetActive(!isHidingUI);
  // The button's object stays active so that it can bring the bar back; just its first child is
  // hidden and its image made transparent.
  if (auto* image = button.GetComponent<engine::Image>()) image->color = {1.0f, 1.0f, 1.0f, isHidingUI ? 0.0f : 1.0f};
}

void GameplayController::AddListener() {
  // The handlers hold a raw this, so RemoveListener must run before the controller is gone;
  // OnDestroy sees to that.
  if (btnHome) btnHome->onClick.AddListener([this] { OnClickHome(); });
  if (btnSetting) btnSetting->onClick.AddListener([this] { OnClickSetting(); });
  if (btnSkipLevel) btnSkipLevel->onClick.AddListener([this] { OnClickSkipLevel(); });
  if (btnHideUI) btnHideUI->onClick.AddListener([this] { OnClickHideUI(); });
}

void GameplayController::RemoveListener() {
  // An unassigned button comes out of Get() as null and is passed over, matching the tests in
  // AddListener.
  for (auto* b : {btnHome.Get(), btnSetting.Get(), btnSkipLevel.Get(), btnHideUI.Get()})
    if (b) b->onClick.RemoveAllListeners();
}

}  // namespace game
