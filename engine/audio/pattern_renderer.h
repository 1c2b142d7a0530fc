#pragma once
// Renders note patterns offline with FluidSynth, one fresh synthesiser per pattern so that a
// pattern sounds the same whatever was rendered before it (and a cached copy matches a new one).
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/note_pattern.h"

namespace engine {

// The General MIDI sound font Debian's timgm6mb-soundfont package installs.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One loop of the pattern, exactly pattern.frames() long. Notes that ring past the loop's end
// are heard at its beginning, as they are when the clip loops, so the loop has no seam. Throws std::runtime_error
// when the sound font cannot be loaded. Safe to call from several threads at once.
ClipRef RenderPattern(const NotePattern& pattern, const std::string& soundFont);

// Silences FluidSynth's own console messages: renders run on worker threads, where logging is
// not safe, and the one failure that matters (no sound font) is reported by RenderPattern.
// FluidSynth's log set-up is process-wide; call this before rendering.
void QuietFluidSynth();

}  // namespace engine
