/*
 * Plays a short script through RunCommand on a 4 x 4 level and checks what each of three powerups
 * clears once the following tap aims it. The script goes in as the input stream, and each output
 * line is parsed as one JSON dump. The first dump shows the powerup armed, and the second shows it
 * spent.
 */
#include "app/sim/powerup_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/run_command.h"

namespace cf::sim {
namespace {

const std::string kChainLevel = std::string(CRUMBFOLD_TEST_DATA) + "/systems/chain_4x4.json";

std::vector<nlohmann::json> Dumps(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        RunCommand({"run", "--level", kChainLevel, "--seed", "3", "--script", "-"}, in, out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        dumps.push_back(nlohmann::json::parse(line));
    }
    return dumps;
}

std::vector<int> SpecialTilePositions(const nlohmann::json& dump) {
    std::vector<int> positions;
    for (const auto& event : dump["events"]) {
        if (event["event"] == "TileDestroyedEvent" && event["special"] == true) {
            positions.push_back(event["position"]);
        }
    }
    return positions;
}

TEST(SimPowerup, ArmedPowerupIsAimedByTheNextTapAndSpendsNoMove) {
    struct Case {
        std::string name;
        std::vector<int> cleared;
    };
    // Cells are numbered y * 4 + x, so the tap at 0,3 hits cell 12. The pin takes row 3 and column
    // 0, and the bomb takes columns 0 to 2 of rows 1 to 3. The vectors are compared whole, so the
    // clearing order matters too.
    const Case cases[] = {
        {"Hammer", {12}},
        {"RollingPin", {12, 0, 13, 4, 14, 8, 15}},
        {"SuperBomb", {4, 8, 12, 5, 9, 13, 6, 10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dumps = Dumps("powerup " + c.name + "\ndump\ntap 0,3\nsettle\n");
        // One line comes from the dump command and one from the end of the run.
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0]["powerup"], c.name);
        EXPECT_TRUE(dumps[1]["powerup"].is_null());
        EXPECT_EQ(SpecialTilePositions(dumps[1]), c.cleared);
        EXPECT_EQ(dumps[1]["moves"], 12);
        EXPECT_EQ(dumps[1]["flags"]["inputLocked"], false);
    }
}

}  // namespace
}  // namespace cf::sim
