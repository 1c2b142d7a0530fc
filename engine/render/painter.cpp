/*
 * Turns a list of draw commands into SDL calls on one renderer, in list order, so later commands
 * cover earlier ones. Paint works out each command's clip and its Quad in pixels, then hands it to
 * the drawing method for its kind; sprites, strings and pixel buffers end in DrawTexture, while
 * plain rectangles are filled directly. Textures are cached between frames, and frame_, raised
 * once at the start of each Paint, marks what was used so that old entries can be dropped. Pixel
 * textures instead follow the life of their source buffer.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Strings not drawn for this many frames are let go; a ticking score would pile them up.
constexpr std::uint64_t kStringLifetime = 120;

// Clamping comes first because the cast to 8 bits would wrap: 1.2 would become 306 and then 50,
// not full brightness. Rounding takes 0.5 to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The whole-pixel rectangle a fractional one covers by its pixel centres. Upright quads are
// snapped to it: edges stay crisp, and every backend fills exactly the same pixels.
SDL_Rect Snap(const PixelRect& r) {
  // Both edges are rounded, not the position and the width, so quads that share an edge leave no
  // gap and do not overlap. With x = 10.4 and w = 5.2 the edges are 10 and 16, giving width 6;
  // with x = 10.1 and w = 0.3 both are 10 and nothing is filled.
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

// The sign of a command's size is split off into the flips: a width of -50 at scale 2 becomes w =
// 100 with flipX set. The drawing methods can then treat w and h as plain lengths.
struct Painter::Quad {
  Vec2 center;  // pixels, y down
  float w = 0;  // pixels, unsigned
  float h = 0;
  bool flipX = false;
  bool flipY = false;
  float scale = 1;  // pixels per canvas unit
};

// Only the regular font is tested: when its path is empty, the whole of options.fonts is set aside
// for the installed set.
Painter::Painter(SDL_Renderer* renderer, const RenderOptions& options)
    : renderer_(renderer),
      catalogue_(AssetsFolder(options)),
      text_(renderer, options.fonts.regular.empty() ? FontFiles::Installed() : options.fonts) {}

void Painter::Paint(const DrawList& list, const Viewport& viewport) {
  // Raised before anything is drawn, so every cache entry touched below carries this frame's
  // number; UnloadUnused depends on that.
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color bg = ToSdl(list.background);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The background's own alpha is ignored; the clear is always opaque.
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);

  // Nothing is drawn on the bars: every command is clipped to the canvas.
  const SDL_Rect canvas = Snap(viewport.CanvasArea());
  for (const DrawCommand& c : list.commands) {
    SDL_Rect clip = canvas;
    if (c.clip) {
      const SDL_Rect own = Snap(viewport.ToPixelRect(*c.clip));
      if (!SDL_IntersectRect(&canvas, &own, &clip)) continue;
    }
    // Catches an empty canvas when the command has no clip of its own; the intersection test above
    // covers the other case.
    if (clip.w <= 0 || clip.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    Quad q;
    q.center = viewport.ToPixel(c.center);
    q.w = std::abs(c.size.x) * viewport.Scale();
    q.h = std::abs(c.size.y) * viewport.Scale();
    q.flipX = c.size.x < 0;
    q.flipY = c.size.y < 0;
    q.scale = viewport.Scale();
    switch (c.kind) {
      case DrawCommand::Kind::Rect: DrawRect(c, q); break;
      case DrawCommand::Kind::Sprite: DrawSprite(c, q); break;
      case DrawCommand::Kind::Text: DrawText(c, q, viewport); break;
      case DrawCommand::Kind::Pixels: DrawPixels(c, q); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);

  // Strings are swept once in 60 frames, not on each one. The first sweep comes at frame 180 and
  // passes 60 as the oldest frame to keep; the second test also keeps the unsigned subtraction
  // from wrapping.
  if (frame_ % 60 == 0 && frame_ > kStringLifetime) text_.DropUnusedSince(frame_ - kStringLifetime);
  // The map holds only weak references, so a texture goes at the end of the first Paint after its
  // buffer's last owner lets go.
  std::erase_if(pixels_, [](const auto& kv) { return kv.second.source.expired(); });
}

void Painter::DrawRect(const DrawCommand& c, const Quad& q) {
  if (q.w <= 0 || q.h <= 0) return;
  const SDL_Color color = ToSdl(c.color);
  if (color.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  // Held to half the shorter side, so that opposite arcs meet but never cross: a 100 x 40 quad
  // asking for 30 pixels gets 20, which makes a pill.
  const float radius = std::min({c.cornerRadius * q.scale, q.w * 0.5f, q.h * 0.5f});
  if (c.rotation == 0.0f && radius < 0.5f) {
    const SDL_Rect r = Snap({q.center.x - q.w * 0.5f, q.center.y - q.h * 0.5f, q.w, q.h});
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  // A rounded or turned rectangle is a fan of triangles about its centre. The outline is worked
  // out y up, as the canvas turns, then flipped into pixels.
  std::vector<Vec2> outline;
  const float hx = q.w * 0.5f - std::max(radius, 0.0f);
  const float hy = q.h * 0.5f - std::max(radius, 0.0f);
  // About one segment for three pixels of radius, from 2 to 16 a corner: a radius of 12 gives 4
  // steps, so 5 points a corner and 20 in the outline. Below half a pixel each corner is a single
  // point.
  const int steps = radius < 0.5f ? 0 : std::clamp(static_cast<int>(std::ceil(radius / 3.0f)), 2, 16);
  const std::array<Vec2, 4> corners{Vec2{hx, hy}, Vec2{-hx, hy}, Vec2{-hx, -hy}, Vec2{hx, -hy}};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= steps; ++i) {
      const float a =
          (90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(i) / static_cast<float>(std::max(steps, 1))) *
          3.14159265f / 180.0f;
      outline.push_back(corners[static_cast<std::size_t>(k)] + Vec2{std::cos(a), std::sin(a)} * radius);
      if (steps == 0) break;
    }
  }
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(outline.size() + 1);
  vertices.push_back({{q.center.x, q.center.y}, color, {0, 0}});
  for (const Vec2& p : outline) {
    const Vec2 turned = Rotate(p, c.rotation);
    vertices.push_back({{q.center.x + turned.x, q.center.y - turned.y}, color, {0, 0}});
  }
  std::vector<int> indices;
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    // Vertex 0 is the centre, so outline point i is vertex 1 + i. The modulo closes the fan: with
    // n = 4 the last triangle is 0, 4, 1.
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Finds or makes the texture for a key; an empty name asks for the placeholder, with bucket as its
// width. The pointer stays valid while other sprites are added, since map nodes do not move, but
// not past UnloadUnused. Null means the texture could not be made, and that result is cached too.
const Painter::CachedTexture* Painter::SpriteTexture(const std::string& name, int bucket, int placeholderHeight) {
  const auto key = std::make_tuple(name, bucket, placeholderHeight);
  auto it = sprites_.find(key);
  if (it == sprites_.end()) {
    sdl::Surface surface =
        name.empty() ? SpriteCatalogue::Placeholder(bucket, placeholderHeight) : catalogue_.Rasterise(name, bucket);
    ++rasterisations_;
    CachedTexture t;
    if (surface) {
      t.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      t.width = surface->w;
      t.height = surface->h;
    }
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
      // The checker keeps its hard edges; art is smoothed when it is scaled.
      SDL_SetTextureScaleMode(t.texture.get(), name.empty() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    } else {
      // Kept, empty, so that a sprite that cannot be drawn is reported once, not every frame.
      log::Error("sprite '{}' has no texture: {}", name, SDL_GetError());
    }
    it = sprites_.emplace(key, std::move(t)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void Painter::DrawSprite(const DrawCommand& c, const Quad& q) {
  if (q.w < 0.5f || q.h < 0.5f) return;
  // An image without a sprite is a plain quad of its colour, filled and turned like any other.
  if (c.sprite.empty()) {
    if (const CachedTexture* white = WhiteTexture()) DrawTexture(white->texture.get(), 1, 1, c, q, c.fillAmount);
    return;
  }
  const CachedTexture* t = nullptr;
  if (catalogue_.Exists(c.sprite)) {
    // A PNG stays in bucket 0, so it has a single texture at its file's size however large it is
    // drawn.
    int bucket = 0;
    if (catalogue_.IsVector(c.sprite)) {
      // Rasterise so that both sides are at least as long as drawn; the SVG keeps its proportions.
      const Vec2 natural = catalogue_.NaturalSize(c.sprite);
      // The larger ratio wins, so neither side is too short. A 100 x 50 document drawn at 200 x
      // 200 gives s = 4 and a longest side of 400, which SizeBucket raises to 416. The 0.01 stops
      // float noise just above a whole number from pushing the size into the next bucket. Exists
      // has ruled out a zero natural size.
      const float s = std::max(q.w / natural.x, q.h / natural.y);
      bucket = SpriteCatalogue::SizeBucket(static_cast<int>(std::ceil(s * std::max(natural.x, natural.y) - 0.01f)));
    }
    t = SpriteTexture(c.sprite, bucket, 0);
  } else {
    // Missing sprites share a texture when their two buckets match, since the name is not part of
    // this key.
    t = SpriteTexture("", SpriteCatalogue::SizeBucket(static_cast<int>(std::ceil(q.w))),
                      SpriteCatalogue::SizeBucket(static_cast<int>(std::ceil(q.h))));
  }
  if (t) DrawTexture(t->texture.get(), t->width, t->height, c, q, c.fillAmount);
}

const Painter::CachedTexture* Painter::WhiteTexture() {
  if (!white_.texture) {
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white_.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!white_.texture) return nullptr;
    white_.width = white_.height = 1;
    SDL_SetTextureBlendMode(white_.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white_.texture.get(), SDL_ScaleModeNearest);
  }
  return &white_;
}

void Painter::DrawTexture(SDL_Texture* texture, int width, int height, const DrawCommand& c, const Quad& q,
                          float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  const SDL_Color color = ToSdl(c.color);
  if (fill <= 0.0f || color.a == 0) return;
  // At least one source column is kept, which the 1 x 1 white texture needs: for it a fill of 0.3
  // would round to none. Source and target shrink together, so the image is cut off, not squeezed:
  // a fill of 0.25 shows 50 of 200 columns on 20 of 80 pixels.
  const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * fill))), height};
  SDL_FRect dst{q.center.x - q.w * 0.5f, q.center.y - q.h * 0.5f, q.w * fill, q.h};
  // Mirrored, the left part of the image shows on the right of the quad.
  if (q.flipX) dst.x = q.center.x + q.w * 0.5f - dst.w;
  // The tint stays on the texture, which other commands may share, so it is set again for each
  // draw.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (c.rotation == 0.0f && flip == 0) {
    const SDL_Rect whole = Snap({dst.x, dst.y, dst.w, dst.h});
    SDL_RenderCopy(renderer_, texture, &src, &whole);
    return;
  }
  // Measured from dst but placed at the full quad's centre, so a partly filled image turns as the
  // whole would. With the centre at 100, width 80 and fill 0.25, dst starts at 60 and the pivot is
  // 40; mirrored, dst starts at 120 and the pivot is -20, outside it.
  const SDL_FPoint pivot{q.center.x - dst.x, q.center.y - dst.y};
  // SDL turns clockwise on a y-down screen; the canvas turns counter-clockwise.
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, -static_cast<double>(c.rotation), &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawText(const DrawCommand& c, const Quad& q, const Viewport& viewport) {
  const int pixelSize = static_cast<int>(std::lround(c.fontSize * viewport.Scale()));
  const int wrap = static_cast<int>(std::floor(q.w));
  const TextCache::Rendered r = text_.Get(c.text, c.bold, pixelSize, wrap, c.align, frame_);
  if (!r.texture) return;
  // The block is centred vertically in the box and aligned horizontally as asked.
  Quad block = q;
  // A negative box size must not mirror the letters. The block takes the rendered text's own size,
  // so the string is not stretched to the box.
  block.flipX = block.flipY = false;
  block.w = static_cast<float>(r.width);
  block.h = static_cast<float>(r.height);
  float dx = 0.0f;
  // Moves the block's centre until the edges meet: a 120 pixel block in a 200 pixel box shifts by
  // -40, or by 40 when aligned right.
  if (c.align == TextAlign::Left) dx = (block.w - q.w) * 0.5f;
  if (c.align == TextAlign::Right) dx = (q.w - block.w) * 0.5f;
  // The offset turns with the box; the block turns about the box's centre.
  const Vec2 turned = Rotate({dx, 0.0f}, c.rotation);
  block.center = q.center + Vec2{turned.x, -turned.y};
  DrawTexture(r.texture, r.width, r.height, c, block, 1.0f);
}

void Painter::DrawPixels(const DrawCommand& c, const Quad& q) {
  const auto& buffer = c.pixels;
  if (!buffer || buffer->width <= 0 || buffer->height <= 0 ||
      buffer->rgba.size() < static_cast<std::size_t>(buffer->width) * static_cast<std::size_t>(buffer->height) * 4) {
    return;
  }
  PixelTexture& t = pixels_[buffer.get()];
  // The key is a bare address, which a new buffer can reuse after the old one is freed; comparing
  // owners tells them apart. A new entry has no source, so it counts as stale too.
  const bool stale = t.source.expired() || t.source.lock() != buffer;
  if (stale || !t.texture || t.width != buffer->width || t.height != buffer->height) {
    t = PixelTexture{};
    t.source = buffer;
    t.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, buffer->width,
                                      buffer->height));
    if (!t.texture) return;
    t.width = buffer->width;
    t.height = buffer->height;
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
    t.version = buffer->version + 1;  // never equal: upload below
  }
  // Whoever changes a buffer's pixels must change its version, or the old texture goes on being
  // drawn.
  if (t.version != buffer->version) {
    SDL_UpdateTexture(t.texture.get(), nullptr, buffer->rgba.data(), buffer->width * 4);
    t.version = buffer->version;
    ++pixelUploads_;
  }
  DrawTexture(t.texture.get(), t.width, t.height, c, q, c.fillAmount);
}

PixelBuffer Painter::ReadPixels() const {
  PixelBuffer image;
  if (SDL_GetRendererOutputSize(renderer_, &image.width, &image.height) != 0) return {};
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
    log::Error("frame capture failed: {}", SDL_GetError());
    return {};
  }
  // Stamped with the frame number, so captures of different frames have different versions.
  image.version = frame_;
  return image;
}

void Painter::UnloadUnused() {
  // Entries with an older number were not drawn by the latest Paint. Failed sprites go the same
  // way, so they are tried again if drawn later.
  std::erase_if(sprites_, [this](const auto& kv) { return kv.second.lastUsed < frame_; });
  text_.DropUnusedSince(frame_);
}

RenderStats Painter::stats() const {
  return {sprites_.size(), text_.size(), pixels_.size(), rasterisations_, pixelUploads_};
}

}  // namespace engine
