/*
 * Fills a fresh world with engine services, which later code finds again by their type.
 * InstallEngineServices comes first and ends with the asset catalogue, whose component table it
 * fills with the engine's own types. RegisterScenes looks that catalogue up, so it can only
 * follow, and the game adds its own component types between the two calls.
 */
#include "app/engine_setup.h"

#include "engine/anim/register.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/assets/builtin.h"
#include "engine/assets/scene_files.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/render/file_sprite_raster.h"
#include "engine/scratch/register.h"
#include "engine/scratch/sprite_raster.h"
#include "engine/storage/save_database.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_services.h"

namespace app {
namespace {
// Owns the sprite-file rasteriser for the world's scratch surfaces.
struct SpriteRasterService final : engine::WorldService {
  explicit SpriteRasterService(const std::string& assets) : raster(assets) {}
  engine::FileSpriteRaster raster;
};
}  // namespace

void InstallEngineServices(engine::World& world, const EngineSetup& setup) {
  world.AddService<engine::SaveDatabase>(setup.saveDir).Attach(world);
  world.AddService<engine::Network>(world, !setup.headless);
  engine::TweenSystem::Of(world);
  engine::AddUiServices(world);
  world.Service<engine::Screen>().SetSize(setup.screenWidth, setup.screenHeight);
  engine::PhysicsWorld::Of(world);
  // A headless run still gets an audio device, only with silent output, so code that looks the
  // service up finds it either way.
  world.AddService<engine::AudioDevice>(
      world, setup.headless ? engine::AudioDevice::Output::Silent : engine::AudioDevice::Output::Speakers);
  auto& clips = world.AddService<engine::ClipLibrary>();
  engine::SoundBankOptions bank;
  bank.bank = std::filesystem::path(setup.dataDir) / "sound" / "bank.json";
  const auto report = engine::LoadSoundBank(clips, bank);
  engine::log::Info("sound bank: {} effects, {} music clips in {:.0f} ms ({} from the cache)", report.effects,
                    report.music, report.milliseconds, report.fromCache);
  engine::AddAnimCatalogues(world, setup.dataDir);
  // Scratch surfaces show their sprite's own pixels, headless too.
  auto& raster = world.AddService<SpriteRasterService>(setup.dataDir);
  // SpriteRasters is given a bare pointer into SpriteRasterService. The raster is a member held by
  // value there, so that service has to stay in the world for as long as the pointer is used.
  world.AddService<engine::SpriteRasters>().SetSource(&raster.raster);

  auto& assets = world.AddService<engine::AssetCatalogue>(world, setup.dataDir);
  engine::RegisterEngineComponents(assets.components());
  engine::ProvideEngineLookups(assets);
}

void RegisterScenes(engine::World& world) {
  engine::RegisterSceneFiles(world, world.Service<engine::AssetCatalogue>());
}

}  // namespace app
