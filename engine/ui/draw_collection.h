#pragma once
// Fills a DrawList with what the world's canvases show this frame. The renderers call it in the
// Render stage; tests and the frame capture call it whenever they like.
namespace engine {

class World;
struct DrawList;

// Appends every active, enabled graphic's commands, back to front (see ui_frame.h for the
// order), with canvas-group alphas and scroll-view clips applied.
void CollectDrawList(const World& world, DrawList& list);

}  // namespace engine
