/*
 * Implements the object tree: ownership, activity, component hooks, look-up by name and the 2D
 * transform. An object built outside a world fires no hooks; Join hands its whole subtree the
 * world and scene, runs the creation hooks, and then lets RefreshActivity run the enable hooks.
 * Later changes of activity or parent go through RefreshActivity again, which compares the wanted
 * state with the cached one and descends only when they differ. World positions, rotations and
 * scales are not cached but worked out through the parent chain on each call.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  components_.clear();
}

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (world_) {
    // Emitted before the hooks run, so the trace shows the cause ahead of anything the hooks emit.
    world_->trace().Emit("active", {{"path", Path()}, {"value", value}});
    RefreshActivity();
  }
}

void GameObject::RefreshActivity() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children.
  const bool should = world_ && !destroying_ && activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (should == activeInHierarchy_) return;
  // Stored before any hook runs: a hook that changes activity again then triggers a full nested
  // refresh, and the outer loop sees the flipped flag and stops.
  activeInHierarchy_ = should;
  // Hooks may add components or change activity again: walk by index and re-check.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || !c->created_) continue;
    if (should) {
      if (!activeInHierarchy_) break;
      // live_ records that OnEnable was delivered, which keeps enable and disable hooks paired and
      // prevents a second OnEnable.
      if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
      }
    } else {
      if (activeInHierarchy_) break;
      // Runs even for a component that is not live, so sequences on a disabled component stop too.
      c->StopAllSequences();
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
}

void GameObject::ForEach(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(fn);
}

void GameObject::Join(World* world, Scene* scene) {
  // The whole subtree gets its world and scene before the first OnCreate, so a hook can already
  // use them on any object in it.
  ForEach([&](GameObject& o) {
    o.world_ = world;
    o.scene_ = scene;
  });
  ForEach([&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      // A component added by a hook during this walk was already created in AddComponent; the
      // index loop still reaches it and must not create it twice.
      if (c->created_) continue;
      c->created_ = true;
      world->Register(c);
      c->OnCreate();
    }
  });
  RefreshActivity();
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (world_) raw->Join(world_, scene_);
  return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
  return AddChild(std::make_unique<GameObject>(std::move(name)));
}

std::unique_ptr<GameObject> GameObject::Detach() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (scene_) {
    list = &scene_->roots_;
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  auto self = std::move(*it);
  list->erase(it);
  // scene_ and world_ keep their old values; the caller that takes ownership updates what changes.
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  // Moving under its own descendant would make a cycle in which the objects own each other.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // World values depend on the old parent chain, so they are read before Detach breaks it.
  const Vec2 worldPos = position();
  const Vec2 worldScale = lossyScale();
  const float worldRot = rotation();
  Scene* scene = parent ? parent->scene_ : scene_;
  if (!parent && !scene) return;  // an off-world child has no root to become
  auto self = Detach();
  if (!self) return;  // a detached root has nowhere to come from
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else if (scene) {
    scene->roots_.push_back(std::move(self));
  }
  ForEach([&](GameObject& o) { o.scene_ = scene; });
  if (keepWorldPosition) {
    // Needs the new parent_ in place, because the position is converted into that parent's space.
    SetPosition(worldPos);
    const Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
    // parent's scale is 0, the world scale is used as it is.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    localRotation_ = worldRot - (parent ? parent->rotation() : 0.0f);
  }
  RefreshActivity();
}

std::size_t GameObject::siblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  const std::size_t from = siblingIndex();
  auto self = std::move((*list)[from]);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Larger
  // values, such as SIZE_MAX, mean the end.
  index = std::min(index, list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const auto part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part && !c->destroying_) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and so finds nothing.
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name && !c->destroying_) return c.get();
    if (auto* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  // Order is scale, rotate, translate: (1, 0) with scale 2, rotation 90 and position (5, 0) lands
  // at (5, 2).
  const Vec2 inParent = Rotate(local.Scaled(localScale_), localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  // Undoes TransformPoint in reverse, starting from the outermost ancestor.
  const Vec2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec2 unrotated = Rotate(inParent - localPosition_, -localRotation_);
  // A zero scale cannot be inverted; that axis yields 0 instead of a division by zero.
  return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
          localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f};
}

Vec2 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::SetPosition(Vec2 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

float GameObject::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

Vec2 GameObject::lossyScale() const {
  // Multiplies scales axis by axis and leaves rotations out of the result.
  const Vec2 p = parent_ ? parent_->lossyScale() : Vec2{1, 1};
  return localScale_.Scaled(p);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  if (world_) {
    c->created_ = true;
    world_->Register(c);
    c->OnCreate();
    // Checked after OnCreate because that hook may have disabled, destroyed or already enabled the
    // component. Outside a world, these hooks wait for Join.
    if (activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroyed_) {
      c->live_ = true;
      c->OnEnable();
    }
  }
  return c;
}

}  // namespace engine
