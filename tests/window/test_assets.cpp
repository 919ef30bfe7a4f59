/*
 * Builds a small asset folder for window tests in the system's temp directory and deletes it again
 * with the object. The constructor empties the folder, draws two atlases pixel by pixel with
 * matching JSON descriptions, and copies a font when there is one. Atlas cells stand side by side
 * in one row, and both the pixels and the JSON are derived from the same cell list, so they must
 * keep using the same cell size and border.
 */
#include "test_assets.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/sdl/image_io.h"

namespace cf::testing {

namespace {

using Pixel = render::Image::Pixel;

constexpr int kCell = 12;  // each sprite's 8 x 8 rect plus its 2 px border

struct Cell {
    const char* name;
    Pixel left;
    Pixel right;
    // Above 0: a frame this many pixels wide in `left` round a middle in `right`, declared as the
    // sprite's 9-slice border.
    int rim = 0;
};

// Colour at a position inside the 12 x 12 cell, border included. Without a rim the change at x = 6
// falls in the middle of the sprite, whose 8 pixels start at 2.
Pixel CellPixel(const Cell& cell, int x, int y) {
    if (cell.rim == 0) {
        return x < kCell / 2 ? cell.left : cell.right;
    }
    // The extruded border repeats the rect's edge.
    const int sx = std::clamp(x - 2, 0, 7);
    // Border pixels take the nearest pixel of the rect: y = 1 gives -1 and is clamped to 0, y = 11
    // gives 9 and is clamped to 7.
    const int sy = std::clamp(y - 2, 0, 7);
    // With a rim of 2 the middle covers 2 to 5 both ways, a 4 x 4 square.
    const bool middle = sx >= cell.rim && sx < 8 - cell.rim && sy >= cell.rim && sy < 8 - cell.rim;
    return middle ? cell.right : cell.left;
}

void WriteAtlas(const std::filesystem::path& folder, const std::string& name,
                const std::vector<Cell>& cells) {
    render::Image image(kCell * static_cast<int>(cells.size()), kCell);
    std::string json = "{\"width\": " + std::to_string(image.width) +
                       ", \"height\": " + std::to_string(kCell) + ", \"sprites\": {";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x0 = static_cast<int>(i) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                image.Set(x0 + x, y, CellPixel(cells[i], x, y));
            }
        }
        // The rect begins 2 pixels inside its cell: the third sprite has x0 = 24 and is listed at
        // x = 26. Names go in without escaping, so they must not contain quotes or backslashes.
        json += (i ? ", \"" : "\"") + std::string(cells[i].name) +
                "\": {\"x\": " + std::to_string(x0 + 2) + ", \"y\": 2, \"w\": 8, \"h\": 8";
        if (cells[i].rim > 0) {
            const std::string rim = std::to_string(cells[i].rim);
            json += ", \"slice\": [" + rim + ", " + rim + ", " + rim + ", " + rim + "]";
        }
        json += "}";
    }
    json += "}}";
    if (!sdl::SavePng(image, folder / (name + ".png"))) {
        throw std::runtime_error("cannot write test atlas " + name);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(folder / (name + ".json")) << json;
}

}  // namespace

TestAssets::TestAssets(const std::string& tag)
    : root_(std::filesystem::temp_directory_path() /
            ("crumbfold-" + tag + "-" + std::to_string(getpid()))) {
    // The process id keeps parallel runs apart, but ids are reused, so a folder left by an earlier
    // run is cleared first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "atlas");
    std::filesystem::create_directories(root_ / "fonts");
    std::filesystem::create_directories(root_ / "sounds");
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    const Pixel white{255, 255, 255, 255};
    const Pixel half{255, 255, 255, 128};
    WriteAtlas(root_ / "atlas", "board",
               {{"red", red, red},
                {"green", green, green},
                {"blue", blue, blue},
                {"white", white, white},
                {"half", half, half},
                {"split", red, blue},
                {"frame", red, blue, 2}});
    WriteAtlas(root_ / "atlas", "extra", {{"yellow", {255, 255, 0, 255}, {255, 255, 0, 255}}});
    const std::filesystem::path font = CRUMBFOLD_TEST_FONT;
    // Without a font the folder stays empty and hasFont_ stays false, which lets callers find out
    // through HasFont().
    if (!font.empty() && std::filesystem::exists(font)) {
        std::filesystem::copy_file(font, root_ / "fonts" / font.filename());
        hasFont_ = true;
    }
}

TestAssets::~TestAssets() {
    std::error_code ignored;  // a leftover temp folder is harmless
    // The overload with an error code reports failure without throwing, as a destructor should.
    std::filesystem::remove_all(root_, ignored);
}

render::WindowOptions TestAssets::Options(int width, int height) const {
    render::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.assets = root_;
    options.textCacheKeepFrames = 2;
    return options;
}

}  // namespace cf::testing
