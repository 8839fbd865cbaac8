// The regular and bold faces of the game's one typeface, opened at each pixel size a label
// asks for. Sizes are whole pixels and a bounded number of them stay open, so a label whose
// size is tweened does not pile up font handles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace render {

class FontSet {
  public:
    static constexpr const char* DEFAULT_REGULAR =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::size_t MAX_OPEN_FONTS = 24;

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False with a message naming the file when a face cannot be opened. With only the bold
    // face missing, bold text is drawn by emboldening the regular face.
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string* error);
    bool loaded() const { return !regularPath_.empty(); }
    // nullptr when no font is loaded.
    TTF_Font* Get(int pixelSize, bool bold);
    static int PixelSize(float size);

  private:
    struct Entry {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    void CloseAll();

    bool ttfReady_ = false;
    std::string regularPath_;
    std::string boldPath_;  // empty: embolden the regular face
    std::map<std::pair<int, bool>, Entry> fonts_;
    std::uint64_t useCounter_ = 0;
};

}  // namespace render
