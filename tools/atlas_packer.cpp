// Packs rasterised sprites into one atlas image with a JSON index of sprite rectangles.
//
//   atlas_packer --list sprites.txt --out DIR --name board [--max-size 2048] [--padding 2]
//
// The list holds one sprite per line: its name, a tab, the PNG path, and optionally a tab and the
// sprite's 9-slice border "left,right,top,bottom" in its pixels. Writes DIR/<name>.png and
// DIR/<name>.json = {"sprites": {name: {"x", "y", "w", "h"[, "slice"]}}, "width", "height",
// "padding"}, "slice" being [left, right, top, bottom].

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/max_rects.h"
#include "atlas/sprite_sheet.h"

namespace {

using cf::atlas::Image;

struct Options {
    std::string list;
    std::string out;
    std::string name;
    int maxSide = 2048;
    int padding = 2;
};

struct Sprite {
    std::string name;
    std::string path;
    Image image;
    std::optional<std::array<int, 4>> slice;
};

// Ends the process with status 1, so callers need no error path of their own: code after a failed
// check can rely on the check having passed.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "atlas_packer: %s\n", message.c_str());
    std::exit(1);
}

// Zero is accepted, which padding needs to be switched off. The `end` tests reject an empty value
// and trailing text such as "12px". A number too large for long comes back from strtol as its
// limit and fails the range test, so the cast to int always fits.
int ParsePositive(const std::string& flag, const std::string& value) {
    char* end = nullptr;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || parsed < 0 || parsed > 16384) {
        Fail(flag + " needs a whole number from 0 to 16384, got '" + value + "'");
    }
    return static_cast<int>(parsed);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Options come in pairs, so a flag in last place is an error, whatever its name. When a
        // flag is repeated, the last value counts.
        if (i + 1 >= argc) {
            Fail("missing value after " + flag);
        }
        const std::string value = argv[++i];
        if (flag == "--list") {
            options.list = value;
        } else if (flag == "--out") {
            options.out = value;
        } else if (flag == "--name") {
            options.name = value;
        } else if (flag == "--max-size") {
            options.maxSide = ParsePositive(flag, value);
        } else if (flag == "--padding") {
            options.padding = ParsePositive(flag, value);
        } else {
            Fail("unknown option " + flag +
                 " (use --list FILE --out DIR --name NAME [--max-size N] [--padding N])");
        }
    }
    if (options.list.empty() || options.out.empty() || options.name.empty()) {
        Fail("--list, --out and --name are required");
    }
    return options;
}

bool IsSpriteName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// Reads four numbers with a comma before all but the first, as in "2,2,3,3". Stream extraction
// skips spaces, so "2, 2, 3, 3" passes as well. A missing, negative or oversized number ends the
// run; `where` gives the list position for the message.
std::array<int, 4> ParseSlice(const std::string& text, const std::string& where) {
    std::array<int, 4> border{};
    std::istringstream in(text);
    char comma = ',';
    for (std::size_t i = 0; i < border.size(); ++i) {
        if ((i > 0 && (!(in >> comma) || comma != ',')) || !(in >> border[i]) || border[i] < 0) {
            Fail(where + ": slice '" + text + "' must be four whole pixels left,right,top,bottom");
        }
    }
    // Any character other than white space after the fourth number is an error, be it a fifth
    // number or a unit.
    if (in >> comma) {
        Fail(where + ": slice '" + text + "' has more than four numbers");
    }
    return border;
}

std::vector<Sprite> ReadList(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Fail("cannot read sprite list " + path);
    }
    std::vector<Sprite> sprites;
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in messages matches the line in
        // the file.
        ++number;
        if (line.empty()) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number);
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            Fail(where + ": expected '<sprite name><tab><png path>'");
        }
        // At first `path` holds all that follows the first tab, including a slice if there is one.
        Sprite sprite{line.substr(0, tab), line.substr(tab + 1), {}, std::nullopt};
        if (const std::size_t second = sprite.path.find('\t'); second != std::string::npos) {
            // The slice has to be read before the resize, which cuts it off the path.
            sprite.slice = ParseSlice(sprite.path.substr(second + 1), where);
            sprite.path.resize(second);
        }
        if (!IsSpriteName(sprite.name)) {
            Fail(where + ": sprite name '" + sprite.name + "' may use only a-z, 0-9 and _");
        }
        // Names become keys in the JSON index, where a second entry would overwrite the first.
        if (!seen.insert(sprite.name).second) {
            Fail(where + ": sprite '" + sprite.name + "' is listed twice");
        }
        sprites.push_back(std::move(sprite));
    }
    if (sprites.empty()) {
        Fail(path + " lists no sprites");
    }
    return sprites;
}

// Returns the file's pixels as tightly packed RGBA, whatever format the PNG has. A result always
// has at least one visible pixel, which gives BleedColour a colour to start from and BlitExtruded
// an edge to repeat.
Image Load(const Sprite& sprite) {
    SDL_Surface* loaded = IMG_Load(sprite.path.c_str());
    if (loaded == nullptr) {
        Fail("sprite '" + sprite.name + "': cannot load " + sprite.path + ": " + IMG_GetError());
    }
    // RGBA32 means the bytes R, G, B, A in memory order on both little and big endian machines,
    // which is the layout Image uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Fail("sprite '" + sprite.name + "': cannot convert " + sprite.path + ": " + SDL_GetError());
    }
    Image image = cf::atlas::MakeImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad rows: `pitch` can be larger than width * 4.
        std::copy_n(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (image.width == 0 || image.height == 0 || cf::atlas::IsFullyTransparent(image)) {
        Fail("sprite '" + sprite.name + "': " + sprite.path +
             " is empty or fully transparent (check its SVG source)");
    }
    return image;
}

void SavePng(const Image& image, const std::string& path) {
    // The surface borrows the image's memory and does not copy it, so `image` has to outlive it.
    // Freeing the surface leaves the pixels alone. The const_cast is needed because SDL takes a
    // non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Fail("cannot make a surface for " + path + ": " + SDL_GetError());
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Fail("cannot write " + path + ": " + IMG_GetError());
    }
}

}  // namespace

// Runs in two phases: read, check, pack and compose everything in memory, then write the two
// files. A bad list, image or slice therefore ends the run before existing output is touched.
int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::vector<Sprite> sprites = ReadList(options.list);

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Fail(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    }

    std::vector<cf::atlas::Size> sizes;
    for (Sprite& sprite : sprites) {
        sprite.image = Load(sprite);
        // Transparent pixels inherit nearby colour before extrusion copies them outward.
        cf::atlas::BleedColour(sprite.image, 4);
        // Padding goes on both sides: a 30 x 20 sprite with padding 2 asks for a 34 x 24 slot.
        // `sizes` keeps the order of `sprites`, which the loop over the packing relies on.
        sizes.push_back(
            {sprite.image.width + 2 * options.padding, sprite.image.height + 2 * options.padding});
    }

    const std::optional<cf::atlas::Packing> packing =
        cf::atlas::PackSmallest(sizes, options.maxSide);
    if (!packing) {
        long long area = 0;
        for (const cf::atlas::Size& s : sizes) {
            area += static_cast<long long>(s.w) * s.h;
        }
        std::ostringstream message;
        message << "atlas '" << options.name << "': " << sprites.size() << " sprites (" << area
                << " px with padding) do not fit in " << options.maxSide << " x " << options.maxSide
                << "; shrink sprites or move some to another atlas";
        Fail(message.str());
    }

    // Starts out transparent, so space that no sprite takes stays invisible.
    Image sheet = cf::atlas::MakeImage(packing->width, packing->height);
    nlohmann::json index;
    index["width"] = packing->width;
    index["height"] = packing->height;
    index["padding"] = options.padding;
    index["sprites"] = nlohmann::json::object();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const cf::atlas::Rect& slot = packing->rects[i];
        // Skips the padding at the slot's left and top. A slot at (0, 0) with padding 2 puts the
        // sprite at (2, 2), and the index records that inner rectangle, not the slot.
        const int x = slot.x + options.padding;
        const int y = slot.y + options.padding;
        // The border equals the padding, so the repeated edge fills the slot exactly and ends
        // where the next slot begins.
        cf::atlas::BlitExtruded(sprites[i].image, sheet, x, y, options.padding);
        nlohmann::json& entry = index["sprites"][sprites[i].name];
        // Assigns the whole entry, so the slice has to be added afterwards or it would be lost.
        entry = {{"x", x}, {"y", y}, {"w", sprites[i].image.width}, {"h", sprites[i].image.height}};
        if (const auto& slice = sprites[i].slice) {
            // Left plus right may equal the width, leaving no middle, but not exceed it; top plus
            // bottom likewise for the height.
            if ((*slice)[0] + (*slice)[1] > sprites[i].image.width ||
                (*slice)[2] + (*slice)[3] > sprites[i].image.height) {
                Fail("sprite '" + sprites[i].name +
                     "': its slice border is larger than the sprite");
            }
            entry["slice"] = *slice;
        }
    }

    // Creates missing parent directories too and accepts a directory that is already there.
    std::filesystem::create_directories(options.out);
    const std::string base = options.out + "/" + options.name;
    SavePng(sheet, base + ".png");
    std::ofstream json(base + ".json");
    json << index.dump(2) << '\n';
    // A stream that failed to open stays in the failed state through the write, so this one check
    // covers opening as well.
    if (!json) {
        Fail("cannot write " + base + ".json");
    }
    IMG_Quit();
    return 0;
}
