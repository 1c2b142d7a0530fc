/*
 * Reads path-to-resource entries and looks paths up in them. The constructor checks each entry and
 * strips a trailing '*' from its key; Find then scans them all, returning an exact match at once
 * and otherwise the longest matching prefix.
 */
#include "engine/assets/resource_map.h"

#include "engine/assets/json_file.h"

namespace engine {

ResourceMap::ResourceMap(const Json& doc, const std::string& file) {
  if (!doc.is_object()) throw DataError(file, "/", "an object of resource paths");
  constexpr const char* kTarget = "{\"sprite\": NAME} or {\"prefab\": NAME}";
  for (const auto& [key, value] : doc.items()) {
    const std::string at = JsonPointer("", key);
    if (!value.is_object() || value.size() != 1) throw DataError(file, at, kTarget);
    Entry e;
    if (const auto s = value.find("sprite"); s != value.end() && s->is_string()) {
      e.target = {Resource::Kind::Sprite, s->get<std::string>()};
    } else if (const auto p = value.find("prefab"); p != value.end() && p->is_string()) {
      e.target = {Resource::Kind::Prefab, p->get<std::string>()};
    } else {
      throw DataError(file, at, kTarget);
    }
    // A key of just "*" leaves an empty prefix, which matches every path but loses to any longer
    // one.
    e.prefix = !key.empty() && key.back() == '*';
    e.key = e.prefix ? key.substr(0, key.size() - 1) : key;
    entries_.push_back(std::move(e));
  }
}

std::optional<Resource> ResourceMap::Find(std::string_view path) const {
  const Entry* best = nullptr;
  for (const Entry& e : entries_) {
    if (!e.prefix) {
      if (e.key == path) return e.target;
      continue;
    }
    if (path.starts_with(e.key) && (!best || e.key.size() > best->key.size())) best = &e;
  }
  if (!best) return std::nullopt;
  Resource out = best->target;
  if (const auto star = out.name.find('*'); star != std::string::npos)
    out.name.replace(star, 1, std::string(path.substr(best->key.size())));
  return out;
}

}  // namespace engine
