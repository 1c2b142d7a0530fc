#pragma once
// Owning handles for the SDL objects the renderers keep: each frees its object with the SDL call
// that belongs to it, so nothing here is ever freed by hand.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

struct Deleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Window = std::unique_ptr<SDL_Window, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;

// Holds one reference to an SDL subsystem (SDL counts them) for as long as it lives.
class SubsystemRef {
 public:
  explicit SubsystemRef(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
  ~SubsystemRef() {
    if (ok_) SDL_QuitSubSystem(flags_);
  }
  SubsystemRef(const SubsystemRef&) = delete;
  SubsystemRef& operator=(const SubsystemRef&) = delete;
  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

// Holds one reference to SDL_ttf (it counts its initialisations too).
class TtfRef {
 public:
  TtfRef() : ok_(TTF_Init() == 0) {}
  ~TtfRef() {
    if (ok_) TTF_Quit();
  }
  TtfRef(const TtfRef&) = delete;
  TtfRef& operator=(const TtfRef&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace engine::sdl
