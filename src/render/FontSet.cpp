/*
 * Checks the font files once, then opens handles on demand and keeps them in a map keyed by pixel
 * size and weight. Load only proves that the two files open and records their paths; Get opens the
 * sizes really asked for. The paths carry the state between them: an empty regular path means no
 * text at all, an empty bold path means bold is made from the regular face.
 */
#include "render/FontSet.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Opens at the em size in pixels: SDL_ttf's point size at its default 72 dpi.
TTF_Font* Open(const std::string& path, int pixelSize) {
    return TTF_OpenFont(path.c_str(), pixelSize);
}

}  // namespace

FontSet::FontSet() { ttfReady_ = TTF_Init() == 0; }

FontSet::~FontSet() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (ttfReady_) TTF_Quit();
}

void FontSet::CloseAll() {
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
    fonts_.clear();
}

int FontSet::PixelSize(float size) {
    // Rounds before clamping: 15.5 gives 16, 0.2 gives 1 and 900 gives 512.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

bool FontSet::Load(const std::string& regularPath, const std::string& boldPath,
                   std::string* error) {
    CloseAll();
    regularPath_.clear();
    boldPath_.clear();
    if (!ttfReady_) {
        if (error)
            *error = std::string("text disabled: SDL_ttf failed to start: ") + TTF_GetError();
        return false;
    }
    TTF_Font* regular = Open(regularPath, 16);
    if (!regular) {
        if (error) {
            *error = "text disabled: cannot open font " + regularPath + ": " + TTF_GetError();
        }
        return false;
    }
    TTF_CloseFont(regular);
    regularPath_ = regularPath;
    // The regular path is already recorded, so a failure from here on returns false yet leaves
    // loaded() true.
    TTF_Font* bold = Open(boldPath, 16);
    if (!bold) {
        if (error) {
            *error = "cannot open bold font " + boldPath + " (" + TTF_GetError() +
                     "); emboldening " + regularPath + " instead";
        }
        return false;
    }
    TTF_CloseFont(bold);
    boldPath_ = boldPath;
    return true;
}

// The set owns the handle: a later Get may evict it and Load closes them all, so callers neither
// close nor keep it.
TTF_Font* FontSet::Get(int pixelSize, bool bold) {
    if (!loaded()) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        found->second.lastUse = ++useCounter_;
        return found->second.font;
    }
    if (fonts_.size() >= MAX_OPEN_FONTS) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    bool synthetic = bold && boldPath_.empty();
    TTF_Font* font = Open(synthetic ? regularPath_ : (bold ? boldPath_ : regularPath_), pixelSize);
    if (!font) return nullptr;
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = {font, ++useCounter_};
    return font;
}

}  // namespace render
