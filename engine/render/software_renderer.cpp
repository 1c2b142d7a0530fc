/*
 * Renders frames into a surface in memory by passing the work to a Painter bound to an SDL
 * software renderer. The constructor builds surface, renderer and painter in that order, each
 * needing the one before.
 */
#include "engine/render/software_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/painter.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height, const RenderOptions& options) : viewport_(width, height) {
  surface_.reset(
      SDL_CreateRGBSurfaceWithFormat(0, viewport_.PixelWidth(), viewport_.PixelHeight(), 32, SDL_PIXELFORMAT_RGB888));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  // Covers both failures, as renderer_ also stays null when there is no surface.
  if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
  painter_ = std::make_unique<Painter>(renderer_.get(), options);
}

// Members go in reverse order: the painter's textures, then the renderer, then the surface it
// draws on.
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::Render(const DrawList& list) {
  painter_->Paint(list, viewport_);
  SDL_RenderPresent(renderer_.get());
}

// The surface keeps the frame after it is presented, so reading it back is all there is to do.
PixelBuffer SoftwareRenderer::Capture() { return painter_->ReadPixels(); }

Vec2 SoftwareRenderer::NaturalSize(const std::string& sprite) { return painter_->catalogue().NaturalSize(sprite); }

void SoftwareRenderer::UnloadUnused() { painter_->UnloadUnused(); }

RenderStats SoftwareRenderer::stats() const { return painter_->stats(); }

}  // namespace engine
