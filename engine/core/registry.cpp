/*
 * Reads a colour from hex text or a number array and writes it as four numbers; a bad value throws
 * through Fail before out is changed.
 */
#include "engine/core/registry.h"

#include <cctype>
#include <cstdio>

namespace engine {

void FieldTraits<Color>::Read(const Json& j, Color& out, BindContext& ctx, const std::string& at) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // sscanf's %2x would also accept a space or a sign, so every character after the first is
    // checked beforehand.
    for (std::size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) ctx.Fail(at, kName);
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
    } else if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
    } else {
      ctx.Fail(at, kName);
    }
    // "#ff8000" reads as 255, 128, 0 and becomes about (1, 0.502, 0); without alpha digits, a
    // stays 255, giving 1.
    out = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
           static_cast<float>(a) / 255.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& e : j)
      if (!e.is_number()) ctx.Fail(at, kName);
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return;
  }
  ctx.Fail(at, kName);
}

Json FieldTraits<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
