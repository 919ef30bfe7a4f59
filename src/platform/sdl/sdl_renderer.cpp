#include "platform/sdl/sdl_renderer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/log/log.h"
#include "platform/render/runtime_sprites.h"
#include "platform/sdl/atlas_image.h"
#include "platform/sdl/image_io.h"

namespace cf::sdl {

namespace {

// The software renderer fills a triangle's whole bounding box, so a quad far larger than the
// window (a dimming panel sized for any camera) costs seconds a frame. An axis-aligned quad is
// cut to the output, its texture coordinates cut with it; a rotated one is drawn as it is.
bool ClipToOutput(render::ScreenQuad& quad, SDL_FPoint (&uvs)[4], render::ScreenSize output) {
    // An upright quad has edge 0-1 either horizontal or, after a quarter turn, vertical. The
    // comparison is exact, so a quad turned by even a hair counts as rotated and is left uncut.
    const bool edgeAlongX = quad[0].y == quad[1].y && quad[2].y == quad[3].y &&
                            quad[1].x == quad[2].x && quad[0].x == quad[3].x;
    const bool edgeAlongY = quad[0].x == quad[1].x && quad[2].x == quad[3].x &&
                            quad[1].y == quad[2].y && quad[0].y == quad[3].y;
    if (!edgeAlongX && !edgeAlongY) {
        return true;
    }
    const float width = static_cast<float>(output.width);
    const float height = static_cast<float>(output.height);
    // Two opposite corners give the bounds of an upright quad, and minmax absorbs mirrored or
    // turned corner orders.
    const auto [minX, maxX] = std::minmax({quad[0].x, quad[2].x});
    const auto [minY, maxY] = std::minmax({quad[0].y, quad[2].y});
    // False tells the caller to drop the quad. One that only touches the border of the output
    // counts as outside.
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= width || minY >= height) {
        return false;
    }
    if (minX >= 0.0f && minY >= 0.0f && maxX <= width && maxY <= height) {
        return true;
    }
    // Texture coordinates are linear in x and y across the quad: corner 2 is opposite corner 0.
    const render::Vec2 p0{quad[0].x, quad[0].y};
    const render::Vec2 p2{quad[2].x, quad[2].y};
    // Copies, like p0 and p2: the loop overwrites the very corners and coordinates it interpolates
    // between.
    const SDL_FPoint t0 = uvs[0];
    const SDL_FPoint t2 = uvs[2];
    auto along = [](float value, float from, float to) {
        // A quad without extent on this axis has nothing to interpolate, and 0 avoids the division
        // by zero.
        return to == from ? 0.0f : (value - from) / (to - from);
    };
    for (int i = 0; i < 4; ++i) {
        // On an output 200 wide, a quad from x = -100 to 300 is cut to 0 and 200. That makes fx
        // 0.25 and 0.75, so the texture shows its middle half and is not squeezed.
        const float x = std::clamp(quad[i].x, 0.0f, width);
        const float y = std::clamp(quad[i].y, 0.0f, height);
        const float fx = along(x, p0.x, p2.x);
        const float fy = along(y, p0.y, p2.y);
        // Along x the first texture axis runs with x when edge 0-1 is horizontal, else with y.
        const float fu = edgeAlongX ? fx : fy;
        const float fv = edgeAlongX ? fy : fx;
        uvs[i] = {t0.x + (t2.x - t0.x) * fu, t0.y + (t2.y - t0.y) * fv};
        quad[i].x = x;
        quad[i].y = y;
    }
    return true;
}

// The size from a PNG's header, so an atlas can be checked without decoding its image.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
    // The 24 bytes end right after the two sizes: the signature takes 8, the first chunk's length
    // and type another 8, then width is at 16 and height at 20. A shorter file fails the read.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) {
        return std::nullopt;
    }
    auto bigEndian = [&](int at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) |
                                (header[at + 2] << 8) | header[at + 3]);
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

Uint8 ToByte(float component) {
    // Rounds to nearest, so 0.5 becomes 128; components outside 0 to 1 are clamped first, since
    // they would not fit a byte.
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToColor(const scene::Rgba& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

SDL_Renderer* CreateSdlRenderer(SDL_Window* window, bool vsync) {
    // Accelerated first; the dummy video driver only offers the software renderer, and only to a
    // request without the accelerated flag.
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The last attempt gives up vsync as well, so a driver that cannot sync still yields a
    // renderer.
    for (const Uint32 flags : {SDL_RENDERER_ACCELERATED | vsyncFlag, vsyncFlag, Uint32{0}}) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

// Returns null only when no renderer could be made. A missing atlas folder or font is logged and
// the renderer is returned all the same; an empty assets path skips both.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window,
                                                 const render::WindowOptions& options) {
    SDL_Renderer* renderer = CreateSdlRenderer(window, options.vsync);
    if (!renderer) {
        log::Error(std::string("window: no SDL renderer for the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    log::Info(std::string("window: renderer ") + (info.name ? info.name : "?"));
    // This mode governs quads without a texture; atlas textures carry their own, set in
    // AtlasTexture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    std::unique_ptr<SdlRenderer> result(new SdlRenderer(renderer, options.textCacheKeepFrames));
    if (!options.assets.empty()) {
        result->LoadAtlases(options.assets / "atlas");
        result->LoadFont(options.assets / "fonts", options.fontFile);
    }
    return result;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int textCacheKeepFrames)
    : owner_(renderer), renderer_(renderer), text_(renderer, textCacheKeepFrames) {}

SdlRenderer::~SdlRenderer() {
    for (Atlas& atlas : atlases_) {
        if (atlas.texture) {
            SDL_DestroyTexture(atlas.texture);
        }
    }
    for (auto& [name, texture] : runtimeTextures_) {
        SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SdlRenderer::RuntimeTexture(const std::string& name, const render::Image& image) {
    if (runtimeGeneration_ != render::runtime_sprites::Generation()) {
        runtimeGeneration_ = render::runtime_sprites::Generation();
        for (auto it = runtimeTextures_.begin(); it != runtimeTextures_.end();) {
            if (render::runtime_sprites::Find(it->first) == nullptr) {
                SDL_DestroyTexture(it->second);
                it = runtimeTextures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (const auto it = runtimeTextures_.find(name); it != runtimeTextures_.end()) {
        return it->second;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        log::Error("render: cannot make a texture for " + name + " (" + SDL_GetError() + ")");
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    runtimeTextures_.emplace(name, texture);
    return texture;
}

void SdlRenderer::LoadAtlases(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form reports a missing folder here instead of throwing.
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        log::Error(folder.string() + ": no atlas folder (" + error.message() +
                   "); only untextured quads will draw");
        return;
    }
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : it) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            tables.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting fixes which atlas wins when two of them contain the
    // same sprite name.
    std::sort(tables.begin(), tables.end());
    for (const auto& table : tables) {
        LoadAtlas(table);
    }
}

void SdlRenderer::LoadAtlas(const std::filesystem::path& jsonPath) {
    const auto layout = render::LoadAtlasLayout(jsonPath);
    if (!layout) {
        return;
    }
    std::filesystem::path pngPath = jsonPath;
    pngPath.replace_extension(".png");
    // Table and image are compared before anything is registered, so a mismatched pair leaves no
    // sprite names behind.
    const std::optional<std::pair<int, int>> size = PngSize(pngPath);
    if (!size) {
        log::Error(pngPath.string() + ": not a readable PNG image; atlas skipped");
        return;
    }
    if (size->first != layout->width || size->second != layout->height) {
        log::Error(jsonPath.string() + ": says " + std::to_string(layout->width) + "x" +
                   std::to_string(layout->height) + " but the image is " +
                   std::to_string(size->first) + "x" + std::to_string(size->second) +
                   "; atlas skipped");
        return;
    }
    // Sprites refer to their atlas by position, which is the current size because the atlas is
    // appended next.
    const int index = static_cast<int>(atlases_.size());
    atlases_.push_back({jsonPath.string(), pngPath, nullptr, false,
                        static_cast<float>(layout->width), static_cast<float>(layout->height)});
    for (const auto& [name, rect] : layout->sprites) {
        // An existing entry is kept, and `it` then points to that earlier one, which is how the
        // message can name the other atlas.
        const auto [it, inserted] = sprites_.try_emplace(name, SpriteRef{index, rect});
        if (!inserted) {
            log::Error("sprite \"" + name + "\" is in both " + atlases_[it->second.atlas].source +
                       " and " + jsonPath.string() + "; the first is used");
        }
    }
}

SDL_Texture* SdlRenderer::AtlasTexture(Atlas& atlas) {
    if (atlas.texture || atlas.failed) {
        return atlas.texture;
    }
    atlas.failed = true;
    DecodedAtlas decoded = prefetch_ && prefetch_->Has(atlas.image) ? prefetch_->Take(atlas.image)
                                                                    : DecodeAtlasImage(atlas.image);
    if (!decoded.pixels) {
        log::Error(decoded.error);
        return nullptr;
    }
    SDL_Texture* texture = UploadAtlas(atlas, decoded);
    decoded.pixels.reset();
    // The decoded pixels live on only as the texture: hand their pages back to the system rather
    // than keep them in the allocator's free lists, where they would still count as the game's.
    malloc_trim(0);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    atlas.texture = texture;
    atlas.failed = false;
    return texture;
}

SDL_Texture* SdlRenderer::UploadAtlas(const Atlas& atlas, const DecodedAtlas& pixels) {
    if (static_cast<float>(pixels.width) != atlas.width ||
        static_cast<float>(pixels.height) != atlas.height) {
        log::Error(atlas.source + ": says " + std::to_string(static_cast<int>(atlas.width)) + "x" +
                   std::to_string(static_cast<int>(atlas.height)) + " but the image is " +
                   std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                   "; atlas skipped");
        return nullptr;
    }
    // Made in the decoded pixels' own format, so the upload copies them once and converts none.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, pixels.pixels.get(), pixels.width * 4) != 0) {
        log::Error(atlas.image.string() + ": cannot make the atlas texture (" + SDL_GetError() +
                   ")");
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    return texture;
}

void SdlRenderer::LoadFont(const std::filesystem::path& folder, const std::string& fontFile) {
    std::filesystem::path chosen;
    if (!fontFile.empty()) {
        chosen = folder / fontFile;
    } else {
        std::error_code error;
        std::vector<std::filesystem::path> fonts;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".ttf") {
                fonts.push_back(entry.path());
            }
        }
        // A missing folder ends up here too, because the error code turns it into an empty
        // iteration.
        if (fonts.empty()) {
            log::Error(folder.string() + ": no .ttf font; text will not be drawn");
            return;
        }
        // The smallest path, so the choice does not depend on directory order.
        chosen = *std::min_element(fonts.begin(), fonts.end());
    }
    text_.OpenFont(chosen);
}

render::ScreenSize SdlRenderer::OutputSize() const {
    render::ScreenSize size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

// The size that quads are placed in and clipped to. The area's origin is not needed for that,
// since SDL adds the viewport offset itself.
render::ScreenSize SdlRenderer::AreaSize() const {
    return area_ ? area_->Size() : OutputSize();
}

void SdlRenderer::SetGameArea(render::ScreenRect area) {
    if (area_ == area) {
        return;
    }
    // Quads already in the batch were placed for the old area, so they must go out before the
    // viewport moves.
    Flush();
    area_ = area;
    const SDL_Rect viewport{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer_, &viewport);
}

bool SdlRenderer::HasSprite(std::string_view name) const {
    return sprites_.find(name) != sprites_.end() || render::runtime_sprites::Find(name) != nullptr;
}

// Restarts the frame's counters and clears. SDL_RenderClear ignores the viewport, so any bars
// around the game area take the clear colour too.
void SdlRenderer::BeginFrame(scene::Rgba clearColor) {
    stats_ = {};
    const SDL_Color clear = ToColor(clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::Draw(std::span<const scene::SpriteDraw> sprites,
                       std::span<const scene::TextDraw> texts, const render::Camera& camera,
                       const render::Canvas& canvas) {
    render::Placement placement{camera, canvas};
    // The screen sizes in the caller's camera and canvas are replaced in these copies, so that
    // placement and clipping work with the same area.
    placement.camera.screen = placement.canvas.screen = AreaSize();
    render::MergeDrawOrder(sprites, texts, order_);
    for (const render::DrawItem& item : order_) {
        if (item.isText) {
            DrawText(texts[item.index], placement);
        } else {
            DrawSprite(sprites[item.index], placement);
        }
    }
    // The last batch has no later texture change to push it out.
    Flush();
}

void SdlRenderer::DrawSprite(const scene::SpriteDraw& sprite, const render::Placement& placement) {
    if (sprite.color.a <= 0.0f) {
        return;
    }
    SDL_Texture* texture = nullptr;
    render::AtlasRect rect;
    float atlasWidth = 1.0f;
    float atlasHeight = 1.0f;
    if (!sprite.sprite.empty()) {
        const auto it = sprites_.find(sprite.sprite);
        if (it != sprites_.end()) {
            Atlas& atlas = atlases_[it->second.atlas];
            texture = AtlasTexture(atlas);
            if (!texture) {
                return;
            }
            rect = it->second.rect;
            atlasWidth = atlas.width;
            atlasHeight = atlas.height;
        } else if (const render::Image* image = render::runtime_sprites::Find(sprite.sprite)) {
            texture = RuntimeTexture(sprite.sprite, *image);
            if (!texture) {
                return;
            }
            rect.w = image->width;
            rect.h = image->height;
            atlasWidth = static_cast<float>(image->width);
            atlasHeight = static_cast<float>(image->height);
        } else if (sprite.sprite != "white") {
            if (reportedMissing_.insert(sprite.sprite).second) {
                log::Error("render: no sprite named \"" + sprite.sprite + "\" in any atlas");
            }
            return;
        }
    }
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }

    const render::ScreenQuad quad = render::SpriteQuad(sprite, placement);
    const SDL_Color color = ToColor(sprite.color);
    scene::SliceBorder border = sprite.slice;
    if (border.IsZero()) {
        border = {static_cast<float>(rect.sliceLeft), static_cast<float>(rect.sliceRight),
                  static_cast<float>(rect.sliceTop), static_cast<float>(rect.sliceBottom)};
    }
    ++stats_.sprites;
    if (!texture || border.IsZero()) {
        float u0 = rect.x / atlasWidth;
        float u1 = (rect.x + rect.w) / atlasWidth;
        const float v0 = rect.y / atlasHeight;
        const float v1 = (rect.y + rect.h) / atlasHeight;
        if (sprite.flipX) {
            std::swap(u0, u1);
        }
        AddQuad(quad, {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}}, color);
        return;
    }
    AddSlicedQuads(sprite, placement, quad, {rect, border, {atlasWidth, atlasHeight}}, color);
}

// Cuts the quad into a 3 x 3 grid in which the corners keep the border's size, the sides stretch
// along one axis and the middle along both. Positions are built from the quad's own edge vectors,
// so a rotated sprite is sliced the same way.
void SdlRenderer::AddSlicedQuads(const scene::SpriteDraw& sprite,
                                 const render::Placement& placement, const render::ScreenQuad& quad,
                                 const SliceSource& source, SDL_Color color) {
    const render::AtlasRect& rect = source.rect;
    const scene::SliceBorder& border = source.border;
    const render::Vec2 alongX{quad[1].x - quad[0].x, quad[1].y - quad[0].y};
    const render::Vec2 alongY{quad[3].x - quad[0].x, quad[3].y - quad[0].y};
    const float width = std::hypot(alongX.x, alongX.y);
    const float height = std::hypot(alongY.x, alongY.y);
    // The fractions below divide by both lengths.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    // The border on screen; a sprite drawn smaller than its two borders shrinks them alike.
    const float pixels = placement.PixelsPerUnit(sprite.space);
    float left = border.left * sprite.sliceScaleX * pixels;
    float right = border.right * sprite.sliceScaleX * pixels;
    float top = border.top * sprite.sliceScaleY * pixels;
    float bottom = border.bottom * sprite.sliceScaleY * pixels;
    if (left + right > width) {
        // Two borders of 30 pixels in a width of 40 are scaled by 2/3 to 20 each, so they just
        // meet and the middle column vanishes.
        const float fit = width / (left + right);
        left *= fit;
        right *= fit;
    }
    if (top + bottom > height) {
        const float fit = height / (top + bottom);
        top *= fit;
        bottom *= fit;
    }
    // Cuts along each edge of the quad, as fractions, and the texture coordinates there. A flipped
    // sprite shows its right border first.
    const float first = sprite.flipX ? right : left;
    const float second = sprite.flipX ? left : right;
    // With a width of 200, a first border of 20 and a second of 40, the cuts lie at 0, 0.1, 0.8
    // and 1.
    const float cutX[4] = {0.0f, first / width, 1.0f - second / width, 1.0f};
    const float cutY[4] = {0.0f, top / height, 1.0f - bottom / height, 1.0f};
    const float x0 = static_cast<float>(rect.x);
    const float x1 = static_cast<float>(rect.x + rect.w);
    // The texture is cut at the unscaled border while the quad is cut at its on-screen size, so
    // each border strip shows exactly its own source pixels.
    float texX[4] = {x0, x0 + border.left, x1 - border.right, x1};
    if (sprite.flipX) {
        // Flipped, the texture is walked from right to left, which pairs the right border with the
        // first cut.
        texX[0] = x1;
        texX[1] = x1 - border.right;
        texX[2] = x0 + border.left;
        texX[3] = x0;
    }
    const float y0 = static_cast<float>(rect.y);
    const float y1 = static_cast<float>(rect.y + rect.h);
    const float texY[4] = {y0, y0 + border.top, y1 - border.bottom, y1};
    // The software renderer draws an upright textured quad as a copy to a whole-pixel rect, so
    // pieces that meet between pixels leave a gap: upright pieces meet on pixel edges.
    const bool upright =
        (alongX.y == 0.0f && alongY.x == 0.0f) || (alongX.x == 0.0f && alongY.y == 0.0f);
    auto at = [&](int i, int j) {
        // Neighbouring pieces ask for a shared corner with the same indexes, so it rounds to the
        // same pixel for both and they leave neither gap nor overlap.
        const render::Vec2 point{quad[0].x + alongX.x * cutX[i] + alongY.x * cutY[j],
                                 quad[0].y + alongX.y * cutX[i] + alongY.y * cutY[j]};
        return upright ? render::Vec2{std::round(point.x), std::round(point.y)} : point;
    };
    auto uv = [&](int i, int j) {
        return SDL_FPoint{texX[i] / source.atlasSize.x, texY[j] / source.atlasSize.y};
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (cutX[i + 1] <= cutX[i] || cutY[j + 1] <= cutY[j]) {
                continue;  // a side without a border
            }
            AddQuad({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)},
                    {uv(i, j), uv(i + 1, j), uv(i + 1, j + 1), uv(i, j + 1)}, color);
        }
    }
}

// Appends a quad to the batch unless it lies wholly outside the area. Corners and coordinates
// arrive by value because clipping rewrites them.
void SdlRenderer::AddQuad(render::ScreenQuad quad, std::array<SDL_FPoint, 4> uvs, SDL_Color color) {
    SDL_FPoint corners[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    if (!ClipToOutput(quad, corners, AreaSize())) {
        return;
    }
    // Indexes count from the start of the batch, so the base is read before the corners are added.
    // With 8 vertices present, the two triangles use 8, 9, 10 and 8, 10, 11, sharing a diagonal.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({{quad[i].x, quad[i].y}, color, corners[i]});
    }
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + corner);
    }
}

// Draws one line from its cached texture with a copy of its own, outside the sprite batch.
void SdlRenderer::DrawText(const scene::TextDraw& text, const render::Placement& placement) {
    if (text.color.a <= 0.0f) {
        return;
    }
    const float pixelHeight = text.size * placement.PixelsPerUnit(text.space);
    const int align = std::clamp(text.align, -1, 1);
    const SDL_Color color = ToColor(text.color);
    const TextCache::Line* line = text_.Get(text.text, pixelHeight, color, align);
    if (!line || !line->texture) {
        return;
    }
    // Sprites sorted before this text may still be waiting in the batch; sent later, they would
    // cover it.
    Flush();
    // The cached line need not have the wanted height: one with a line height of 32 shown at 40 is
    // scaled by 1.25 in both directions.
    const float scale = pixelHeight / line->lineHeight;
    const float width = line->width * scale;
    const float height = line->height * scale;
    const render::Vec2 anchor = placement.ToScreen(text.space, {text.x, text.y});
    // The anchor is the left end, the right end or the middle of the line depending on alignment;
    // vertically the line is centred on it in every case.
    const float left = align < 0   ? anchor.x
                       : align > 0 ? anchor.x - width
                                   : anchor.x - width * 0.5f;
    const SDL_FRect target{left, anchor.y - height * 0.5f, width, height};
    // The alpha stays on the cached texture after the copy, so it is set each time, or one text's
    // fade would carry over to the next use.
    SDL_SetTextureAlphaMod(line->texture, color.a);
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
    ++stats_.drawCalls;
    ++stats_.texts;
}

// Sends the batch as one draw call and empties it. It does nothing on an empty batch, so it can be
// called ahead of any state change.
void SdlRenderer::Flush() {
    if (indices_.empty()) {
        return;
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0 &&
        !geometryFailed_) {
        // Only the first failure is logged, since a failing renderer would otherwise repeat the
        // message for each batch. The batch is emptied either way, so failed quads do not pile up.
        geometryFailed_ = true;
        log::Error(std::string("render: SDL_RenderGeometry failed (") + SDL_GetError() + ")");
    }
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::Present() {
    Flush();
    text_.EndFrame();
    if (overlayDraw_) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        SDL_RenderSetViewport(renderer_, nullptr);
        overlayDraw_();
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    SDL_RenderPresent(renderer_);
    ++presents_;
}

// Call it before Present, after which SDL no longer guarantees the frame's contents.
std::optional<render::Image> SdlRenderer::ReadPixels() {
    Flush();
    // The whole window, bars included: reading goes by the viewport, so it is lifted meanwhile.
    SDL_RenderSetViewport(renderer_, nullptr);
    const render::ScreenSize size = OutputSize();
    render::Image image(size.width, size.height);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           image.rgba.data(), size.width * 4) == 0;
    // Logged right away, before another SDL call can replace the error text, but the return waits
    // until the viewport is back.
    if (!read) {
        log::Error(std::string("render: cannot read the frame (") + SDL_GetError() + ")");
    }
    // Restored after a failed read as well. SetGameArea returns early for an unchanged area, so it
    // would not repair a viewport left lifted here.
    if (area_) {
        const SDL_Rect viewport{area_->x, area_->y, area_->width, area_->height};
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    if (!read) {
        return std::nullopt;
    }
    return image;
}

// False if either the read or the save fails; each logs its own reason.
bool SdlRenderer::SaveScreenshot(const std::filesystem::path& pngPath) {
    const auto image = ReadPixels();
    return image && SavePng(*image, pngPath);
}

}  // namespace cf::sdl
