#pragma once

#include <filesystem>
#include <string>

#include "platform/render/window.h"

namespace cf::testing {

// A throwaway asset folder for window tests and the demo:
//   atlas/board.png+json: "red", "green", "blue", "white", "half" (white at alpha 128),
//     "split" (left half red, right half blue) and "frame" (a 2 px red frame round blue, declared
//     as its 9-slice border), each 8 x 8 drawn with a 2 px extruded border;
//   atlas/extra.png+json: "yellow";
//   fonts/: the test font when the system has it.
class TestAssets {
public:
    explicit TestAssets(const std::string& tag);
    ~TestAssets();
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    bool HasFont() const { return hasFont_; }

    // A small hidden window over these assets; the camera default (size 5) gives 10 px a unit.
    render::WindowOptions Options(int width = 100, int height = 100) const;

private:
    std::filesystem::path root_;
    bool hasFont_ = false;
};

}  // namespace cf::testing
