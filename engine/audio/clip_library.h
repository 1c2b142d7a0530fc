#pragma once
// Every clip of the game by name: the sound bank's effects, the music tracks and the music-mix
// parts. Filled once at start-up (see sound_bank.h); data files name clips by text and are
// resolved through the library their BindContext carries.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

class ClipLibrary : public WorldService {
 public:
  // Replaces a clip of the same name.
  void Add(ClipRef clip);
  // Empty when there is no clip of that name.
  ClipRef Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, ClipRef, std::less<>> clips_;
};

// A clip in a data file: its name, or null for none. The name must be in the ClipLibrary that
// the BindContext carries.
template <>
struct FieldTraits<ClipRef> {
  static constexpr const char* kName = "a clip name";
  static void Read(const Json& j, ClipRef& out, BindContext& ctx, const std::string& at) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(at, kName);
    const std::string name = j.get<std::string>();
    const ClipLibrary* library = ctx.Get<ClipLibrary>();
    if (!library) ctx.Fail(at, "a clip name, but no clip library was given to the loader");
    out = library->Find(name);
    if (!out) ctx.Fail(at, "a clip of the sound bank, found no \"" + name + "\"");
  }
  static Json Write(const ClipRef& v) { return v ? Json(v->name()) : Json(); }
};

}  // namespace engine
