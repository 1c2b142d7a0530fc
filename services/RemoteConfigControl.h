#pragma once
// The store of the remote variables: shipped default, then the value saved after the last
// fetch, then a freshly fetched one. Read every value with GetValue at the moment of use.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/event.h"
#include "engine/core/registry.h"
#include "frame/Singleton.h"
#include "services/EnumRemoteVarible.h"

namespace game {

// One typed value, and the conversions readers use.
struct RemoteValue {
  std::variant<bool, double, std::int64_t, std::string> value{false};
  bool AsBool() const;
  double AsDouble() const;
  std::int64_t AsLong() const;
  std::string AsString() const;
};

struct RemoteVariableInfo {
  std::string Name;
  EnumRemoteVarible Type{};
  EnumVariable TypeVariable = EnumVariable::BooleanValue;
  RemoteValue Default;
  RemoteValue Value;

  // From the save store ("RemoteVariable_" + Name), else the default.
  void LoadData();
  void SaveData() const;
  const RemoteValue& GetValue() const { return Value; }
};

class RemoteConfigControl : public Singleton<RemoteConfigControl> {
 public:
  static void Describe(engine::ComponentFields<RemoteConfigControl>&) {}
  std::string_view TypeName() const override { return "RemoteConfigControl"; }

  // The variable's current value. An identifier without an entry is a configuration fault:
  // logged, and read as false / 0 / "".
  RemoteValue GetValue(EnumRemoteVarible identifier) const;
  const std::map<std::string, RemoteVariableInfo>& variables() const { return _remoteVariables; }

  // Raised at the end of every fetch attempt, successful or not.
  static inline engine::Event OnFetchDone;

 protected:
  void OnCreate() override;

 private:
  std::map<std::string, RemoteVariableInfo> _remoteVariables;
};

}  // namespace game
