#pragma once
// What the win, lose and skip-level popups share: each time one becomes active it shows the
// current character in a pose loaded by name (nameChars[current_level] + suffix) under `mask`,
// releasing the pose of its previous showing first.
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/assets/instantiate_operation.h"
#include "engine/core/registry.h"
#include "frame/ShowHidable.h"

namespace game {

class CharPopup : public ShowHidable {
 public:
  template <class C>
  static void DescribeChar(engine::ComponentFields<C>& f);

  // Releases the previous pose and asks for the current character's pose with `suffix`.
  void InitChar(std::string_view suffix);
  // On success the pose becomes curChar; on failure the error is logged and curChar kept.
  void OnCharLoaded(engine::InstantiateOperation& handle);

  engine::Handle<engine::GameObject> mask;
  engine::Handle<engine::GameObject> curChar;
  std::string nameAddressable;

 protected:
  void OnDestroy() override;

 private:
  engine::InstantiateHandle loading_;
};

template <class C>
void CharPopup::DescribeChar(engine::ComponentFields<C>& f) {
  f.template Add<engine::Handle<engine::Animator>>("anim", &C::anim)
      .template Add<engine::Handle<engine::GameObject>>("mask", &C::mask);
}

}  // namespace game
