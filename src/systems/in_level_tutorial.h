#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object_id.h"

namespace cf::systems {

// What level creation asks of the in-level tutorial: start an introduction by name
// ("TutBasketGame") and point it at the cell objects it highlights. A null id stands for a cell
// without an object (hole or empty).
class InLevelTutorial {
public:
    virtual ~InLevelTutorial() = default;

    // The first-game sequence over six tile objects.
    virtual void SetArea(std::vector<scene::ObjectId> tiles) = 0;
    // The introduction sequence over the given objects.
    virtual void SetArea2(std::vector<scene::ObjectId> tiles) = 0;
    virtual void StartTutorial(std::string_view name) = 0;
};

// Keeps every request in order; the headless session and tests use it until the real tutorial
// exists.
class RecordingTutorial final : public InLevelTutorial {
public:
    enum class Kind { SetArea, SetArea2, Start };
    struct Call {
        Kind kind = Kind::Start;
        std::string name;                    // Start
        std::vector<scene::ObjectId> tiles;  // SetArea, SetArea2
    };

    void SetArea(std::vector<scene::ObjectId> tiles) override {
        calls.push_back({Kind::SetArea, {}, std::move(tiles)});
    }
    void SetArea2(std::vector<scene::ObjectId> tiles) override {
        calls.push_back({Kind::SetArea2, {}, std::move(tiles)});
    }
    void StartTutorial(std::string_view name) override {
        calls.push_back({Kind::Start, std::string(name), {}});
    }

    std::vector<Call> calls;
};

}  // namespace cf::systems
