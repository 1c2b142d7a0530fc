#pragma once
// The world: scenes, objects, time, sequences and the frame loop. The app has one; tests make
// as many as they like, one after another.
//
// One frame, in this order (Step):
//   1. SceneLoad   a scene switch asked for in an earlier frame happens (old scenes destroyed,
//                  the new one built and activated, its load reported done)
//   2. Input       pointer and key events are delivered
//   3. Physics     the physics step; contacts are delivered
//   4. Update      Start for components that have not started, then Update for all
//   5. Sequences   timed sequences whose wait is over resume, in start order
//   6. Tweens      tweens advance
//   7. Late        LateUpdate, then late work of the subsystems
//   8. Render      drawing
//   9. EndOfFrame  sequences waiting for the end of the frame resume
//  10. Destroy     objects destroyed this frame go (OnDisable, OnDestroy, freed)
//  11. Commit      the stores write this frame's changes out together
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace engine {

enum class Stage { SceneLoad, Input, Physics, Update, Sequences, Tweens, Late, Render, EndOfFrame, Destroy, Commit };

// Base of the subsystems a world carries (ui, physics, audio, stores ...): owned by the world,
// destroyed after its scenes, in reverse order of creation.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

// A scene load in flight; done on a later frame than it was asked for.
struct SceneLoad {
  std::string name;
  bool isDone = false;
  bool failed = false;
  std::vector<std::function<void()>> completed;
};

using SceneBuilder = std::function<void(World&, Scene&)>;

struct WorldOptions {
  int fps = 60;
  std::uint64_t seed = 1;
  std::optional<WallClock::TimePoint> clock;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The live world, for the few single-instance look-ups that have no object to start from.
  static World* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  WallClock& clock() { return clock_; }
  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  SequenceScheduler& sequences() { return sequences_; }
  int fps() const { return fps_; }

  // Frames.
  void Step();  // one fixed frame of 1/fps real seconds
  void Step(double realSeconds);
  void RunFor(double realSeconds);  // whole fixed frames until that much real time has passed
  int AddHook(Stage stage, std::function<void()> fn);
  void RemoveHook(int id);
  bool InStage(Stage s) const { return stage_ == s; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
  const std::string& activeSceneName() const;
  Scene* activeScene() const;
  Scene& persistentScene() { return *persistent_; }
  // Makes an empty scene at once and makes it the active one; for tools and tests.
  Scene& CreateScene(std::string name);
  std::vector<Scene*> loadedScenes() const;

  // Objects. A tree built off-world joins with Instantiate: creation hooks first (depth first),
  // then enable hooks for what is active.
  GameObject* Instantiate(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  GameObject* AddRoot(std::unique_ptr<GameObject> tree, Scene& scene);
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the destroy stage of this frame.
  void Destroy(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // The first active, live component of this type, in creation order.
  template <class T>
  T* FindFirst() const {
    for (Component* c : components_)
      if (c && c->gameObject().activeInHierarchy() && !c->gameObject().destroying())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // Objects whose full path ends with `path` (whole names only), in hierarchy order.
  std::vector<GameObject*> FindByPath(std::string_view path, bool includeInactive = false) const;
  void ForEachRoot(const std::function<void(GameObject&)>& fn) const;

  // The app going to the background and coming back; quitting.
  void Pause(bool paused);
  void Quit();
  int AddPauseListener(std::function<void(bool)> fn);
  int AddQuitListener(std::function<void()> fn);
  void RemovePauseListener(int id);
  void RemoveQuitListener(int id);
  bool paused() const { return paused_; }

  // Subsystems.
  template <class T, class... Args>
  T& AddService(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    services_.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() const {
    for (const auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }
  template <class T>
  T& Service() const {
    T* s = FindService<T>();
    if (!s) throw std::logic_error(std::string("world has no service ") + typeid(T).name());
    return *s;
  }

 private:
  friend class GameObject;
  friend class Component;

  void RunHooks(Stage stage);
  void RunUpdates();
  void RunLateUpdates();
  void ProcessSceneLoad();
  void ProcessDestroyed();
  void DestroyNow(GameObject& object);
  void UnloadScene(Scene& scene);
  void Register(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
  }
  void Unregister(Component* c);
  void CompactComponents();

  int fps_;
  Time time_;
  WallClock clock_;
  Random random_;
  Trace trace_;
  SequenceScheduler sequences_;
  Stage stage_ = Stage::Commit;

  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, the active one last
  std::unique_ptr<Scene> persistent_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::shared_ptr<SceneLoad> pendingLoad_;

  std::vector<Component*> components_;  // live components in creation order; null when gone
  std::vector<Handle<GameObject>> toDestroy_;

  struct Hook {
    int id;
    Stage stage;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
  std::vector<std::pair<int, std::function<void()>>> quitListeners_;
  int nextHook_ = 1;
  bool paused_ = false;
  bool quitting_ = false;

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services_;
  std::unique_ptr<log::ListenerGuard> logToTrace_;
  World* previous_ = nullptr;
};

}  // namespace engine
