/*
 * Owns the scenes, objects, clocks and sequences of a running app and drives them one frame at a
 * time. A frame passes through fixed stages, and hooks registered for a stage run after its
 * built-in work. Scene loads and object destruction are queued when requested and carried out in
 * their own stages, so that game code does not lose objects in the middle of an update. Components
 * sit in a flat list whose slots are emptied during a frame and closed up only when destruction is
 * processed. Loops over that list therefore use indexes, test for null and stop at the length they
 * started with.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
// The one live world of the process (the app has one; tests make one at a time). Only the
// single-instance look-up that has nothing else to start from reads it.
World* g_current = nullptr;

// Empty parts vanish, so "/a//b/" gives a and b. The parts are views into the given path and must
// not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}
}  // namespace

Scene::~Scene() = default;

// Skips a root already marked for destruction, so a replacement with the same name is found at
// once.
GameObject* Scene::Root(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name && !r->destroying()) return r.get();
  return nullptr;
}

World::World(WorldOptions options)
    : fps_(options.fps > 0 ? options.fps : 60),
      clock_(options.clock ? WallClock(*options.clock) : WallClock()),
      random_(options.seed),
      sequences_(time_),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // Remembered so that the destructor can put the earlier world back.
  previous_ = g_current;
  g_current = this;
  trace_.SetClock([this] { return std::pair<double, std::int64_t>{time_.unscaledTime(), time_.frameCount()}; });
  time_.SetScaleListener([this](float s) { trace_.Emit("timescale", {{"value", s}}); });
  logToTrace_ = std::make_unique<log::ListenerGuard>([this](log::Level level, std::string_view msg) {
    // Every level other than Error that reaches this listener is traced as a warning.
    trace_.Emit("log", {{"level", level == log::Level::Error ? "error" : "warning"}, {"msg", std::string(msg)}});
  });
}

World::~World() {
  // Objects go first, with their hooks, while every subsystem still stands.
  while (!scenes_.empty()) {
    // Unloaded while still in the list, so that its destroy hooks can still find their own scene
    // as the active one.
    UnloadScene(*scenes_.back());
    scenes_.pop_back();
  }
  UnloadScene(*persistent_);
  ProcessDestroyed();
  while (!services_.empty()) services_.pop_back();
  // The log listener emits into the trace, so it is removed before the members are torn down.
  logToTrace_.reset();
  g_current = previous_;
}

World* World::Current() { return g_current; }

void World::Step() { Step(1.0 / fps_); }

void World::RunFor(double realSeconds) {
  // Rounds to the nearest whole frame: at 60 frames a second, 1.01 s is 60.6 frames and runs 61.
  const auto frames = static_cast<long>(realSeconds * fps_ + 0.5);
  for (long i = 0; i < frames; ++i) Step();
}

// The order is a contract. Clocks move first so that all stages see the same time; sequences
// resume after the updates, so they see this frame's changes; destruction comes after the
// end-of-frame sequences, so objects destroyed during the updates still exist until then.
void World::Step(double realSeconds) {
  time_.BeginFrame(realSeconds);
  clock_.Advance(realSeconds);

  stage_ = Stage::SceneLoad;
  ProcessSceneLoad();
  RunHooks(Stage::SceneLoad);

  stage_ = Stage::Input;
  RunHooks(Stage::Input);

  stage_ = Stage::Physics;
  RunHooks(Stage::Physics);

  stage_ = Stage::Update;
  RunUpdates();
  RunHooks(Stage::Update);

  stage_ = Stage::Sequences;
  sequences_.ResumeDue();
  RunHooks(Stage::Sequences);

  stage_ = Stage::Tweens;
  RunHooks(Stage::Tweens);

  stage_ = Stage::Late;
  RunLateUpdates();
  RunHooks(Stage::Late);

  stage_ = Stage::Render;
  RunHooks(Stage::Render);

  stage_ = Stage::EndOfFrame;
  sequences_.ResumeEndOfFrame();
  RunHooks(Stage::EndOfFrame);

  stage_ = Stage::Destroy;
  ProcessDestroyed();
  RunHooks(Stage::Destroy);

  stage_ = Stage::Commit;
  RunHooks(Stage::Commit);
}

int World::AddHook(Stage stage, std::function<void()> fn) {
  const int id = nextHook_++;
  hooks_.push_back({id, stage, std::move(fn)});
  return id;
}

// Only empties the entry, because RunHooks may be walking the list by index. The entry is erased
// when its stage next runs.
void World::RemoveHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(Stage stage) {
  // A hook added during this pass lies beyond n and first runs the next time its stage comes
  // round.
  const std::size_t n = hooks_.size();
  bool removed = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (hooks_[i].stage != stage) continue;
    if (!hooks_[i].fn) {
      removed = true;
      continue;
    }
    auto fn = hooks_[i].fn;  // the hook may add hooks (and so move the vector)
    fn();
  }
  if (removed) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

// Two passes, so that each component due to start has done so before the first Update runs.
// Components registered during either pass wait for the next frame.
void World::RunUpdates() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      // Set before the call, so Start is not entered twice.
      c->started_ = true;
      c->Start();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // A component enabled by a later one's Start in the pass above has not started yet, so it is
    // skipped here and starts next frame.
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
}

void World::RunLateUpdates() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

// Leaves a hole instead of erasing, which would shift components under a running loop. The
// comparison protects a slot that now holds another component.
void World::Unregister(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
}

// Scenes.

void World::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return builders_.count(std::string(name)) != 0; }

// Only queues the load; the work happens at the start of the next Step. An unknown name returns an
// operation already done and failed, and its completed callbacks are not run. Only one load is
// pending at a time, and the latest request wins.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
  auto op = std::make_shared<SceneLoad>();
  op->name = name;
  if (!HasScene(name)) {
    log::Error("Scene '{}' couldn't be loaded: no such scene", name);
    op->failed = true;
    op->isDone = true;
    return op;
  }
  if (pendingLoad_) log::Warn("scene load of {} replaced by {}", pendingLoad_->name, name);
  pendingLoad_ = op;
  return op;
}

void World::ProcessSceneLoad() {
  if (!pendingLoad_) return;
  // Taken out first, so a builder or callback that requests another load queues it for the next
  // frame.
  auto op = std::exchange(pendingLoad_, nullptr);
  for (auto& s : scenes_) UnloadScene(*s);
  scenes_.clear();
  auto scene = std::make_unique<Scene>(op->name);
  Scene& ref = *scene;
  // Added before the builder runs, so that objects it instantiates without a parent land in this
  // scene.
  scenes_.push_back(std::move(scene));
  try {
    builders_.at(op->name)(*this, ref);
  } catch (const std::exception& e) {
    log::Error("Scene '{}' failed to build: {}", op->name, e.what());
    // A failed build is not rolled back: the scene stays active with whatever was built, and the
    // event and callbacks below still happen. Callers have to check the failed flag.
    op->failed = true;
  }
  trace_.Emit("scene", {{"name", op->name}});
  op->isDone = true;
  for (auto& fn : op->completed) fn();
}

const std::string& World::activeSceneName() const {
  // Gives the returned reference something lasting to point to when no scene is loaded.
  static const std::string none;
  return scenes_.empty() ? none : scenes_.back()->name();
}

Scene* World::activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

// Adds to the loaded scenes without unloading them. The new one becomes active because the active
// scene is the last in the list.
Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  trace_.Emit("scene", {{"name", scenes_.back()->name()}});
  return *scenes_.back();
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void World::UnloadScene(Scene& scene) {
  // Roots in reverse, so that what was made last goes first.
  for (auto i = scene.roots_.size(); i > 0; --i) {
    // The bound is checked again because destroy hooks may have shortened the list. DestroyNow
    // runs the hooks and leaves the memory alone; the clear below frees the roots.
    if (i - 1 < scene.roots_.size()) DestroyNow(*scene.roots_[i - 1]);
  }
  scene.roots_.clear();
}

// Objects.

GameObject* World::Instantiate(std::unique_ptr<GameObject> tree, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(tree));
  Scene* scene = activeScene();
  // With no scene loaded, a parentless object gets one made for it.
  if (!scene) scene = &CreateScene("Untitled");
  return AddRoot(std::move(tree), *scene);
}

GameObject* World::AddRoot(std::unique_ptr<GameObject> tree, Scene& scene) {
  GameObject* raw = tree.get();
  raw->parent_ = nullptr;
  // The scene owns the tree before it joins the world; the raw pointer stays good because moving
  // the owning pointer does not move the object.
  scene.roots_.push_back(std::move(tree));
  raw->Join(this, &scene);
  return raw;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  return Instantiate(std::make_unique<GameObject>(std::move(name)), parent);
}

// Marks the whole tree now and frees it in the destroy stage. Path and root look-ups skip it at
// once, and a repeated call on it or on one of its children does nothing.
void World::Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  toDestroy_.emplace_back(object);
  object->ForEach([](GameObject& o) { o.destroying_ = true; });
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, even when a child is passed. An object whose root is in no scene, or is
  // already persistent, is left alone.
  GameObject* root = object->Root();
  if (root->scene_ == persistent_.get() || !root->scene_) return;
  auto self = root->Detach();
  if (!self) return;
  persistent_->roots_.push_back(std::move(self));
  root->ForEach([&](GameObject& o) { o.scene_ = persistent_.get(); });
}

void World::ProcessDestroyed() {
  // The size is read again each round, because destroy hooks may queue more objects, which then go
  // in this same pass. An object already destroyed as part of another entry's tree gives an empty
  // handle and is skipped.
  for (std::size_t i = 0; i < toDestroy_.size(); ++i) {
    if (GameObject* o = toDestroy_[i].Get()) {
      DestroyNow(*o);
      if (auto self = o->Detach()) self.reset();
    }
  }
  toDestroy_.clear();
  CompactComponents();
}

// Closes holes in place and keeps the order: A, null, B becomes A, B, and B's slot changes from 2
// to 1. Slots must be rewritten here, since Unregister finds components by them.
void World::CompactComponents() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i]) {
      c->slot_ = out;
      components_[out++] = c;
    }
  }
  components_.resize(out);
}

// Runs the hooks and expires the handles; freeing the tree is left to the caller.
void World::DestroyNow(GameObject& object) {
  // Disable hooks top-down, then destroy hooks top-down; handles read empty from here on.
  object.ForEach([](GameObject& o) { o.destroying_ = true; });
  object.RefreshActivity();
  object.ForEach([this](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      // Makes a second call on the same tree harmless, so OnDestroy runs at most once per
      // component.
      if (c->destroyed_) continue;
      c->StopAllSequences();
      c->destroyed_ = true;
      // A component that was never created gets no OnDestroy, but its handles still expire.
      if (c->created_) {
        c->OnDestroy();
        Unregister(c);
      }
      c->Expire();
    }
  });
  object.ForEach([](GameObject& o) { o.Expire(); });
}

// Matches the end of an object's full path: "Panel/Button" finds Canvas/Panel/Button in whichever
// scene it lies. Results list parents before children and the persistent scene last; an empty path
// finds nothing.
std::vector<GameObject*> World::FindByPath(std::string_view path, bool includeInactive) const {
  const auto want = SplitPath(path);
  std::vector<GameObject*> out;
  if (want.empty()) return out;
  std::vector<std::string_view> stack;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    // Returning here skips the children too, so nothing below an inactive or dying object is
    // reported.
    if (o.destroying_ || (!includeInactive && !o.activeInHierarchy_)) return;
    stack.push_back(o.name_);
    if (stack.size() >= want.size() && std::equal(want.rbegin(), want.rend(), stack.rbegin())) out.push_back(&o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    stack.pop_back();
  };
  for (const auto& s : scenes_)
    for (const auto& r : s->roots_) visit(*r);
  for (const auto& r : persistent_->roots_) visit(*r);
  return out;
}

// Roots marked for destruction are included, unlike in FindByPath. Indexing lets the callback add
// roots, and those added to a list still being walked are visited too.
void World::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
  for (const auto& s : scenes_)
    for (std::size_t i = 0; i < s->roots_.size(); ++i) fn(*s->roots_[i]);
  for (std::size_t i = 0; i < persistent_->roots_.size(); ++i) fn(*persistent_->roots_[i]);
}

// App lifecycle.

void World::Pause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]) c->OnApplicationPause(paused);
  // Copied so that a listener may remove itself or add others while being called.
  auto listeners = pauseListeners_;
  for (auto& [id, fn] : listeners) fn(paused);
}

void World::Quit() {
  if (quitting_) return;
  // Set before the hooks, so a hook that calls Quit again returns at once.
  quitting_ = true;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]) c->OnApplicationQuit();
  auto listeners = quitListeners_;
  for (auto& [id, fn] : listeners) fn();
}

int World::AddPauseListener(std::function<void(bool)> fn) {
  // Drawn from the same counter as hooks and quit listeners, so an id passed to the wrong remove
  // function matches nothing.
  const int id = nextHook_++;
  pauseListeners_.emplace_back(id, std::move(fn));
  return id;
}

int World::AddQuitListener(std::function<void()> fn) {
  const int id = nextHook_++;
  quitListeners_.emplace_back(id, std::move(fn));
  return id;
}

}  // namespace engine

namespace engine {

void World::RemovePauseListener(int id) {
  std::erase_if(pauseListeners_, [id](const auto& p) { return p.first == id; });
}

void World::RemoveQuitListener(int id) {
  std::erase_if(quitListeners_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
