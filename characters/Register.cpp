/*
 * Enters each component class of the character levels in the registry under a string spelled like
 * the class. ScratchSound and the Creamy classes return the same string from TypeName, so renaming
 * one means changing both places.
 */
#include "characters/Register.h"

#include "characters/ScratchSound.h"
#include "characters/creamy/CreamyController.h"
#include "characters/creamy/Step1Creamy.h"
#include "characters/creamy/Step3aCreamy.h"
#include "characters/creamy/Step3bCreamy.h"
#include "characters/creamy/Step4Creamy.h"
#include "characters/creamy/Step5Creamy.h"
#include "characters/dragon/DragonController.h"
#include "characters/dragon/Step1Dragon.h"
#include "characters/dragon/Step2Dragon.h"
#include "characters/dragon/Step3Dragon.h"
#include "characters/dragon/Step4Dragon.h"
#include "characters/dragon/Step5Dragon.h"

namespace game {

void RegisterCharacterComponents(engine::ComponentRegistry& r) {
  r.Add<ScratchSound>("ScratchSound");

  r.Add<DragonController>("DragonController");
  r.Add<Step1Dragon>("Step1Dragon");
  r.Add<Step2Dragon>("Step2Dragon");
  r.Add<Step3Dragon>("Step3Dragon");
  r.Add<Step4Dragon>("Step4Dragon");
  r.Add<Step5Dragon>("Step5Dragon");

  // The numbering follows the tools, not the steps: step 2 has no class because the controller
  // plays it itself, step 3 has two, and Step5Creamy serves two tools.
  r.Add<CreamyController>("CreamyController");
  r.Add<Step1Creamy>("Step1Creamy");
  r.Add<Step3aCreamy>("Step3aCreamy");
  r.Add<Step3bCreamy>("Step3bCreamy");
  r.Add<Step4Creamy>("Step4Creamy");
  r.Add<Step5Creamy>("Step5Creamy");
}

}  // namespace game
