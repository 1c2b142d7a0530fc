/*
 * Builds the table of remote variables when the component is created and answers reads from it.
 * The defaults file supplies each variable's type and default, then LoadData replaces the current
 * value with a saved one if the store has it. Readers get a RemoteValue and convert it to the type
 * they need, whatever type it holds. Bad entries are logged and skipped one by one, so the
 * remaining variables still load.
 */
#include "services/RemoteConfigControl.h"

#include <fstream>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "frame/Stores.h"

namespace game {

std::string_view NameOf(EnumRemoteVarible id) {
  for (const auto& v : kRemoteVariables)
    if (v.id == id) return v.name;
  return {};
}

std::optional<EnumRemoteVarible> RemoteVariableByName(std::string_view name) {
  for (const auto& v : kRemoteVariables)
    if (v.name == name) return v.id;
  return std::nullopt;
}

// Numbers count as true when they are not zero. Text counts as true only when it is exactly
// "true", so "True" and "1" read as false.
bool RemoteValue::AsBool() const {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* l = std::get_if<std::int64_t>(&value)) return *l != 0;
  if (auto* d = std::get_if<double>(&value)) return *d != 0;
  return std::get<std::string>(value) == "true";
}

double RemoteValue::AsDouble() const {
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* l = std::get_if<std::int64_t>(&value)) return static_cast<double>(*l);
  if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  // stod reads a leading number and ignores what follows, so "2.5s" gives 2.5. It throws when
  // there is no number or it is out of range, and that becomes 0.
  try {
    return std::stod(std::get<std::string>(value));
  } catch (...) {
    return 0.0;
  }
}

std::int64_t RemoteValue::AsLong() const {
  if (auto* l = std::get_if<std::int64_t>(&value)) return *l;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = std::get_if<double>(&value)) return static_cast<std::int64_t>(*d);
  if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  try {
    // Parsing stops at the first character that is not a digit, so the text "2.9" also gives 2.
    return std::stoll(std::get<std::string>(value));
  } catch (...) {
    return 0;
  }
}

std::string RemoteValue::AsString() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
  // Only double is left at this point, so the get cannot throw. to_string writes six decimals: 0.5
  // becomes "0.500000".
  return std::to_string(std::get<double>(value));
}

void RemoteVariableInfo::LoadData() {
  const std::string key = "RemoteVariable_" + Name;
  // The default goes in first, so a variable that was never saved ends up with it, and loading
  // again discards a value held only in memory.
  Value = Default;
  if (!Saves().Has(key)) return;
  // The variable's declared type picks the getter, so the value in memory has that type whatever
  // it held before.
  switch (TypeVariable) {
    case EnumVariable::BooleanValue: Value.value = Saves().GetBool(key, Default.AsBool()); break;
    case EnumVariable::DoubleValue: Value.value = Saves().GetDouble(key, Default.AsDouble()); break;
    case EnumVariable::LongValue: Value.value = Saves().GetInt(key, Default.AsLong()); break;
    case EnumVariable::StringValue: Value.value = Saves().GetString(key, Default.AsString()); break;
  }
}

// Uses the same key and the same type choice as LoadData, converting the value first, so what is
// written can be read back by the matching getter.
void RemoteVariableInfo::SaveData() const {
  const std::string key = "RemoteVariable_" + Name;
  switch (TypeVariable) {
    case EnumVariable::BooleanValue: Saves().SetBool(key, Value.AsBool()); break;
    case EnumVariable::DoubleValue: Saves().SetDouble(key, Value.AsDouble()); break;
    case EnumVariable::LongValue: Saves().SetInt(key, Value.AsLong()); break;
    case EnumVariable::StringValue: Saves().SetString(key, Value.AsString()); break;
  }
}

namespace {

// The shipped defaults: config/remote-defaults.json of the assets, one entry per identifier.
std::map<std::string, RemoteVariableInfo> LoadDefaults(const std::filesystem::path& file) {
  std::map<std::string, RemoteVariableInfo> out;
  std::ifstream in(file);
  if (!in) {
    engine::log::Error("remote variable defaults missing: {}", file.string());
    return out;
  }
  // The last argument turns parse exceptions off. Malformed text gives a discarded value, which is
  // not an object and so ends in the error branch below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    engine::log::Error("remote variable defaults are not a JSON object: {}", file.string());
    return out;
  }
  for (const auto& v : kRemoteVariables) {
    const std::string name(v.name);
    if (!j.contains(name) || !j[name].is_object()) {
      engine::log::Error("{}: no entry for remote variable {}", file.string(), name);
      continue;
    }
    const auto& e = j[name];
    RemoteVariableInfo info;
    info.Name = name;
    info.Type = v.id;
    const std::string type = e.value("type", "");
    const auto& value = e["value"];
    if (type == "bool" && value.is_boolean()) {
      info.TypeVariable = EnumVariable::BooleanValue;
      info.Default.value = value.get<bool>();
    } else if (type == "double" && value.is_number()) {
      info.TypeVariable = EnumVariable::DoubleValue;
      info.Default.value = value.get<double>();
    } else if (type == "long" && value.is_number_integer()) {
      info.TypeVariable = EnumVariable::LongValue;
      info.Default.value = value.get<std::int64_t>();
    } else if (type == "string" && value.is_string()) {
      info.TypeVariable = EnumVariable::StringValue;
      info.Default.value = value.get<std::string>();
    } else {
      engine::log::Error("{}: at /{}: expected {{\"type\": bool|double|long|string, \"value\": ...}}", file.string(),
                         name);
      // A mismatch between the declared type and the value drops this entry only; reading the
      // variable later logs that it has no entry.
      continue;
    }
    out[name] = info;
  }
  return out;
}

}  // namespace

void RemoteConfigControl::OnCreate() {
  Singleton::OnCreate();
  std::filesystem::path root = "assets";
  // Without an asset catalogue the root stays "assets", relative to the working directory.
  if (auto* assets = world().FindService<engine::AssetCatalogue>()) root = assets->root();
  _remoteVariables = LoadDefaults(root / "config" / "remote-defaults.json");
  // Saved values are applied only after all defaults are in, since LoadData starts from Default.
  // The loop binds by reference, so the entries in the map itself are changed.
  for (auto& [name, info] : _remoteVariables) info.LoadData();
}

RemoteValue RemoteConfigControl::GetValue(EnumRemoteVarible identifier) const {
  auto it = _remoteVariables.find(std::string(NameOf(identifier)));
  if (it == _remoteVariables.end()) {
    engine::log::Error("remote variable {} has no entry", static_cast<int>(identifier));
    return {};
  }
  return it->second.GetValue();
}

}  // namespace game
