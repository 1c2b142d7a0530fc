/*
 * Paints draw lists into a window through a Painter built on this class's SDL renderer. Render
 * paints, presents and keeps a copy of the list; Capture paints that copy again and reads it back
 * without presenting. Both ask for the viewport anew, so a capture after a resize has the new
 * size.
 */
#include "engine/render/window_renderer.h"

#include <stdexcept>
#include <string>

#include "engine/render/painter.h"
#include "engine/render/window.h"

namespace engine {

WindowRenderer::WindowRenderer(Window& window, const RenderOptions& options, WindowRenderOptions how) {
  const Uint32 vsync = how.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!how.software) renderer_.reset(SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_ACCELERATED | vsync));
  // Reached when software was asked for or when no accelerated renderer could be made.
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE | vsync));
  if (!renderer_) throw std::runtime_error(std::string("window renderer: ") + SDL_GetError());
  painter_ = std::make_unique<Painter>(renderer_.get(), options);
}

// Defined here, where Painter is a complete type, as unique_ptr needs to delete it.
WindowRenderer::~WindowRenderer() = default;

Viewport WindowRenderer::viewport() const {
  int w = 1;
  int h = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return Viewport(w, h);
}

void WindowRenderer::Render(const DrawList& list) {
  painter_->Paint(list, viewport());
  SDL_RenderPresent(renderer_.get());
  last_ = list;
  drawn_ = true;
}

PixelBuffer WindowRenderer::Capture() {
  // Before the first Render there is no list to repeat, so the result is an empty buffer.
  if (!drawn_) return {};
  painter_->Paint(last_, viewport());
  return painter_->ReadPixels();
}

Vec2 WindowRenderer::NaturalSize(const std::string& sprite) { return painter_->catalogue().NaturalSize(sprite); }

void WindowRenderer::UnloadUnused() { painter_->UnloadUnused(); }

RenderStats WindowRenderer::stats() const { return painter_->stats(); }

}  // namespace engine
