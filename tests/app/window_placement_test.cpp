#include "app/game/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>

namespace cf::app {
namespace {

class WindowPlacementFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("crumbfold-placement-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / kWindowPlacementFile;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(file_) << text; }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

TEST_F(WindowPlacementFile, KeepsThePlaceAndSizeBetweenLaunches) {
    EXPECT_FALSE(LoadWindowPlacement(file_).has_value()) << "no file: the window opens centred";
    const render::WindowPlacement saved{
        .x = -40, .y = 120, .width = 700, .height = 1000, .maximized = true, .fullscreen = false};
    ASSERT_TRUE(SaveWindowPlacement(file_, saved));
    const std::optional<render::WindowPlacement> loaded = LoadWindowPlacement(file_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->x, -40);
    EXPECT_EQ(loaded->y, 120);
    EXPECT_EQ(loaded->width, 700);
    EXPECT_EQ(loaded->height, 1000);
    EXPECT_TRUE(loaded->maximized);
    EXPECT_FALSE(loaded->fullscreen);
}

TEST_F(WindowPlacementFile, AFileNoWindowCouldHaveIsIgnored) {
    for (const char* text : {
             "not json",
             "[1, 2]",
             R"({"x": 0, "y": 0, "width": 540})",
             R"({"x": 0, "y": 0, "width": 10, "height": 960})",
             R"({"x": 0, "y": 0, "width": 540.5, "height": 960})",
             R"({"x": 0, "y": 9999999, "width": 540, "height": 960})",
             R"({"x": 0, "y": 0, "width": 540, "height": 960, "maximized": "yes"})",
         }) {
        Write(text);
        EXPECT_FALSE(LoadWindowPlacement(file_).has_value()) << text;
    }
}

}  // namespace
}  // namespace cf::app
