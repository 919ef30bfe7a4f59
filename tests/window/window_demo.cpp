// Shows what the SDL backend draws: a grid of coloured quads, atlas sprites with rotation, flip
// and alpha, a dimming panel and text in both spaces. Under SDL_VIDEODRIVER=dummy use
// --screenshot to write one frame and look at it.
//   crumbfold-window-demo [--screenshot out.png] [--frames N] [--size WxH] [--idle] [--stats]
// A tap toggles the spinning sprite; while it stands still the loop idles.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/sdl/sdl_window.h"
#include "test_assets.h"

namespace {

using cf::scene::DrawSpace;
using cf::scene::Rgba;
using cf::scene::SpriteDraw;
using cf::scene::TextDraw;

// Three cosines shifted by about a third of a turn, scaled to lie between 0 and 1. A hue of 0
// gives full red with green and blue near a quarter; 1 comes back to the same colour.
Rgba Hue(float h) {
    const auto channel = [h](float offset) {
        return 0.5f + 0.5f * std::cos(6.2831853f * (h + offset));
    };
    return {channel(0.0f), channel(0.33f), channel(0.67f), 1.0f};
}

// Rebuilds both lists from nothing for a frame, so the only state carried between frames is the
// time and the pointer passed in. The camera must already have the current screen size, as the
// pointer is converted with it.
void BuildScene(double time, const cf::input::PointerState& pointer,
                const cf::render::Camera& camera, std::vector<SpriteDraw>& sprites,
                std::vector<TextDraw>& texts) {
    sprites.clear();
    texts.clear();
    // One counter serves sprites and texts alike, so their order values form a single sequence in
    // the order of the calls.
    std::uint32_t order = 0;
    // Returns a reference into the vector so that callers can adjust rotation or flip. The next
    // add may move the elements, so it must not be kept beyond that.
    auto add = [&](std::string name, float x, float y, float w, float h, Rgba color,
                   DrawSpace space = DrawSpace::World) -> SpriteDraw& {
        SpriteDraw& s = sprites.emplace_back();
        s.sprite = std::move(name);
        s.x = x;
        s.y = y;
        s.width = w;
        s.height = h;
        s.color = color;
        s.space = space;
        s.order = order++;
        return s;
    };
    auto text = [&](std::string value, float x, float y, float size, int align, Rgba color,
                    DrawSpace space) {
        TextDraw& t = texts.emplace_back();
        t.text = std::move(value);
        t.x = x;
        t.y = y;
        t.size = size;
        t.align = align;
        t.color = color;
        t.space = space;
        t.order = order++;
    };

    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Six columns from -2.5 to 2.5 and seven rows from 3 down to -3 centre the board on
            // the origin.
            const float x = -2.5f + col;
            const float y = 3.0f - row;
            add("", x, y, 0.94f, 0.94f,
                (row + col) % 2 ? Rgba{0.93f, 0.86f, 0.74f, 1} : Rgba{0.85f, 0.76f, 0.62f, 1});
            // There are 42 tiles, so the hue runs from 0 to 41/42 and goes round once without
            // repeating a colour.
            SpriteDraw& tile = add("", x, y, 0.6f, 0.6f, Hue((row * 6 + col) / 42.0f));
            tile.rotationDegrees = static_cast<float>(col * 15);
        }
    }
    const char* names[] = {"red", "green", "blue", "split", "yellow", "half"};
    for (int i = 0; i < 6; ++i) {
        SpriteDraw& s = add(names[i], -2.5f + i, -4.2f, 0.8f, 0.8f, {1, 1, 1, 1});
        // Index 3 is "split", whose halves differ in colour, so the mirroring can be seen.
        s.flipX = i == 3;
    }
    SpriteDraw& spinner = add("split", 0, -3.2f, 1.2f, 1.2f, {1, 1, 1, 0.8f});
    // A quarter turn per second, so 5 seconds give 450, reduced to 90. Reducing it while still a
    // double keeps the angle precise when converted to float after a long run.
    spinner.rotationDegrees = static_cast<float>(std::fmod(time * 90.0, 360.0));

    // Interface over the board: a dimming panel, a popup and its texts.
    add("", 0, 0, 1280, 400, {0, 0, 0, 0.86f}, DrawSpace::Canvas).y = 700;
    // Spans 550 to 850 in height and -450 to 450 in width, which holds the starting points of the
    // three texts that follow.
    add("white", 0, 700, 900, 300, {1.0f, 0.95f, 0.85f, 1}, DrawSpace::Canvas);
    text("Crumbfold", 0, 760, 110, 0, {0.45f, 0.25f, 0.12f, 1}, DrawSpace::Canvas);
    text("left", -420, 640, 60, -1, {0.2f, 0.5f, 0.2f, 1}, DrawSpace::Canvas);
    text("right", 420, 640, 60, 1, {0.2f, 0.2f, 0.6f, 1}, DrawSpace::Canvas);
    // Placed on the spinner and measured in world units, unlike the canvas sizes above: 0.5 is
    // half a board cell.
    text("world 0.5", 0, -3.2f, 0.5f, 0, {1, 1, 1, 1}, DrawSpace::World);

    // The release frame is included although held is already false then; it shows as a red mark
    // instead of a white one.
    if (pointer.held || pointer.wentUp) {
        const cf::render::Vec2 at = camera.ScreenToWorld({pointer.x, pointer.y});
        add("", at.x, at.y, 0.3f, 0.3f, pointer.held ? Rgba{1, 1, 1, 0.9f} : Rgba{1, 0, 0, 0.9f});
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    int frames = 0;
    bool stats = false;
    bool animating = true;
    int width = 540;
    int height = 960;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (arg == "--idle") {
            animating = false;
        } else if (arg == "--stats") {
            stats = true;
        } else {
            std::fprintf(stderr, "crumbfold-window-demo: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    cf::testing::TestAssets assets("demo");
    cf::render::WindowOptions options = assets.Options(width, height);
    options.hidden = !screenshot.empty();
    options.vsync = true;
    auto window = cf::sdl::OpenWindow(options);
    if (!window) {
        return 1;
    }
    cf::render::Camera camera;
    camera.orthographicSize = 6.0f;
    cf::render::Canvas canvas;
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    double time = 0.0;
    for (int frame = 0; !window->QuitRequested() && (frames == 0 || frame < frames); ++frame) {
        const cf::render::FrameInput input = window->PollInput();
        if (input.pointer.wentDown) {
            animating = !animating;
        }
        if (input.pointer.wentDown || input.pointer.wentUp) {
            cf::log::Info(std::string("pointer ") + (input.pointer.wentDown ? "down " : "") +
                          (input.pointer.wentUp ? "up " : "") + "at " +
                          std::to_string(static_cast<int>(input.pointer.x)) + "," +
                          std::to_string(static_cast<int>(input.pointer.y)));
        }
        camera.screen = window->DrawableSize();
        BuildScene(time, input.pointer, camera, sprites, texts);
        cf::render::Renderer& renderer = window->GetRenderer();
        renderer.BeginFrame({0.25f, 0.17f, 0.12f, 1});
        renderer.Draw(sprites, texts, camera, canvas);
        const bool last = frames > 0 && frame + 1 == frames;
        if (last && !screenshot.empty() && !renderer.SaveScreenshot(screenshot)) {
            return 1;
        }
        renderer.Present();
        const double dt =
            window->WaitForNextFrame({.animating = animating, .wakeAfterSeconds = {}});
        if (animating) {
            time += dt;
        }
    }
    if (stats) {
        std::fputs(window->Stats().Report().c_str(), stdout);
    }
    return 0;
}
