// The SDL window's own keys: Esc and a device's back key reach the game as back, F11 toggles full
// screen, and the window remembers its plain place and size through it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"
#include "window/test_assets.h"

namespace {

void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(SdlWindowKeys, EscIsBackAndF11TogglesFullScreenKeepingThePlainPlacement) {
    cf::testing::TestAssets assets{"SdlWindowKeys"};
    cf::render::WindowOptions options = assets.Options(300, 400);
    options.placement = cf::render::WindowPlacement{.x = 20, .y = 30, .width = 320, .height = 480};
    std::unique_ptr<cf::render::Window> window = cf::sdl::OpenWindow(options);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Placement().width, 320);
    EXPECT_EQ(window->Placement().height, 480);
    EXPECT_FALSE(window->Placement().fullscreen);

    PushKey(SDLK_ESCAPE);
    EXPECT_TRUE(window->PollInput().events.backPressed);
    PushKey(SDLK_ESCAPE, true);  // held down: one back, not a stream of them
    EXPECT_FALSE(window->PollInput().events.backPressed);
    PushKey(SDLK_AC_BACK);
    EXPECT_TRUE(window->PollInput().events.backPressed);

    PushKey(SDLK_F11);
    EXPECT_TRUE(window->PollInput().events.resized);
    EXPECT_TRUE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().width, 320) << "full screen is not the size to reopen at";
    PushKey(SDLK_F11);
    window->PollInput();
    EXPECT_FALSE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().height, 480);
}

}  // namespace
