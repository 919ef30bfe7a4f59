#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace cf::sdl {

namespace {

constexpr int kMeasurePoints = 100;
constexpr int kMinPoints = 4;
constexpr int kMaxPoints = 400;

// The colon ends the digits of the size, so they cannot run into what follows. Align -1, 0 or 1
// becomes '0', '1' or '2': 24 points aligned left starts with "24:0", then three colour bytes,
// then the text.
std::string Key(std::string_view text, int points, SDL_Color color, int align) {
    std::string key;
    key.reserve(text.size() + 16);
    key.append(std::to_string(points)).push_back(':');
    key.push_back(static_cast<char>('1' + align));
    key.push_back(static_cast<char>(color.r));
    key.push_back(static_cast<char>(color.g));
    key.push_back(static_cast<char>(color.b));
    key.append(text);
    return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, int keepFrames)
    : renderer_(renderer), keepFrames_(std::max(keepFrames, 1)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.line.texture) {
            SDL_DestroyTexture(entry.line.texture);
        }
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font_) {
        TTF_CloseFont(font_);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

bool TextCache::OpenFont(const std::filesystem::path& fontFile) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log::Error(std::string("text: cannot start SDL_ttf (") + TTF_GetError() + ")");
            return false;
        }
        ttfStarted_ = true;
    }
    font_ = TTF_OpenFont(fontFile.c_str(), kMeasurePoints);
    if (!font_) {
        log::Error(fontFile.string() + ": cannot open font (" + TTF_GetError() + ")");
        return false;
    }
    // Measured once at 100 points and taken as proportional: a height of 120 gives 1.2 per point,
    // so PointSizeFor(36) picks 30 points.
    lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(font_)) / kMeasurePoints;
    if (lineHeightPerPoint_ <= 0.0f) {
        lineHeightPerPoint_ = 1.0f;
    }
    return true;
}

int TextCache::PointSizeFor(float pixelHeight) const {
    const int points = static_cast<int>(std::lround(pixelHeight / lineHeightPerPoint_));
    return std::clamp(points, kMinPoints, kMaxPoints);
}

const TextCache::Line* TextCache::Get(std::string_view text, float pixelHeight, SDL_Color color,
                                      int align) {
    if (!font_ || text.empty() || !(pixelHeight > 0.5f)) {
        return nullptr;
    }
    const int points = PointSizeFor(pixelHeight);
    auto [it, inserted] = entries_.try_emplace(Key(text, points, color, align));
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    if (!inserted) {
        return &entry.line;
    }
    ++rendered_;
    TTF_SetFontSize(font_, points);
    const std::string owned(text);
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    SDL_Surface* surface = nullptr;
    if (owned.find('\n') == std::string::npos) {
        surface = TTF_RenderUTF8_Blended(font_, owned.c_str(), opaque);
    } else {
        TTF_SetFontWrappedAlign(font_, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(font_, owned.c_str(), opaque, 0);
    }
    if (!surface) {
        // Remembered as a failed entry so a bad string is reported once, not every frame.
        log::Error("text: cannot render \"" + owned + "\" (" + TTF_GetError() + ")");
        return &entry.line;
    }
    entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.line.width = surface->w;
    entry.line.height = surface->h;
    entry.line.lineHeight = static_cast<float>(TTF_FontHeight(font_));
    SDL_FreeSurface(surface);
    if (!entry.line.texture) {
        log::Error("text: cannot upload \"" + owned + "\" (" + SDL_GetError() + ")");
    } else {
        SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
        // A string is drawn a little off its rendered size (point sizes are whole); sampled by
        // nearest pixel, small text lost whole columns ("MOVES" read "MCVLS").
        SDL_SetTextureScaleMode(entry.line.texture, SDL_ScaleModeLinear);
    }
    return &entry.line;
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames_ at 1, a string last used in frame 5 survives the end of frame 5
        // (difference 0) and goes at the end of frame 6.
        if (frame_ - it->second.lastUsed >= static_cast<std::uint64_t>(keepFrames_)) {
            if (it->second.line.texture) {
                SDL_DestroyTexture(it->second.line.texture);
            }
            it = entries_.erase(it);
            ++evicted_;
        } else {
            ++it;
        }
    }
    ++frame_;
}

render::TextCacheStats TextCache::Stats() const {
    return {static_cast<int>(entries_.size()), rendered_, evicted_};
}

}  // namespace cf::sdl
