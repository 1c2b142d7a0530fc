/*
 * Looks up the fields of one JSON object, checks type and range, and throws through Fail on a
 * mismatch. The typed readers go through Get, which records each name asked for; Has records
 * nothing. Finish compares the object with that record, so it must come after the last read. The
 * object is held by reference and must outlive the reader.
 */
#include "engine/audio/json_fields.h"

#include <spdlog/fmt/fmt.h>

namespace engine::audio_data {

ObjectReader::ObjectReader(const Json& object, std::string file, std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
  if (!object_.is_object()) throw DataError(file_, path_.empty() ? "(top)" : path_, "an object");
}

void ObjectReader::Fail(std::string_view key, const std::string& expected) const {
  throw DataError(file_, PathOf(key), expected);
}

const Json* ObjectReader::Get(std::string_view key) {
  // Recorded even when absent, so that Finish can list it among the known fields.
  asked_.emplace(key);
  auto it = object_.find(std::string(key));
  return it == object_.end() ? nullptr : &*it;
}

double ObjectReader::Number(std::string_view key, double fallback, double min, double max) {
  const Json* j = Get(key);
  // The fallback skips the range check, so callers may pass an out-of-range value to mark a
  // missing field.
  if (!j) return fallback;
  if (!j->is_number() || j->get<double>() < min || j->get<double>() > max)
    Fail(key, fmt::format("a number from {} to {}", min, max));
  return j->get<double>();
}

double ObjectReader::RequiredNumber(std::string_view key, double min, double max) {
  if (!Has(key)) Fail(key, fmt::format("a number from {} to {} (it is required)", min, max));
  return Number(key, 0.0, min, max);
}

int ObjectReader::Integer(std::string_view key, int fallback, int min, int max) {
  const Json* j = Get(key);
  if (!j) return fallback;
  // Compared as long long before narrowing, so 4294967297 is refused instead of wrapping to 1. A
  // value written as 3.0 is refused too.
  if (!j->is_number_integer() || j->get<long long>() < min || j->get<long long>() > max)
    Fail(key, fmt::format("a whole number from {} to {}", min, max));
  return j->get<int>();
}

bool ObjectReader::Bool(std::string_view key, bool fallback) {
  const Json* j = Get(key);
  if (!j) return fallback;
  if (!j->is_boolean()) Fail(key, "true or false");
  return j->get<bool>();
}

std::string ObjectReader::Choice(std::string_view key, std::string_view fallback,
                                 std::initializer_list<std::string_view> choices) {
  std::string list;
  for (auto c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
  const Json* j = Get(key);
  if (!j) {
    if (fallback.empty()) Fail(key, "one of " + list + " (it is required)");
    return std::string(fallback);
  }
  if (j->is_string())
    for (auto c : choices)
      if (j->get<std::string>() == c) return std::string(c);
  // Reached by a wrong word and by a value that is not a string.
  Fail(key, "one of " + list);
}

void ObjectReader::Finish() const {
  std::string known;
  for (const auto& k : asked_) known += (known.empty() ? "" : ", ") + k;
  for (const auto& [key, value] : object_.items())
    if (!asked_.contains(key)) Fail(key, "one of the fields " + known + " (\"" + key + "\" is not one)");
}

}  // namespace engine::audio_data
