#pragma once

#include <algorithm>

#include "board/enums.h"
#include "board/level_data.h"

namespace cf::systems {

// The live counter of one goal. The definition belongs to the level record, which must outlive
// the goal.
class LevelGoal {
public:
    explicit LevelGoal(const board::LevelGoalData& data) : data_(&data), amount_(data.Amount) {}

    const board::LevelGoalData& Data() const { return *data_; }
    board::GoalType Type() const { return data_->Type; }
    int Amount() const { return amount_; }
    bool IsCompleted() const { return amount_ == 0; }

    // The count never drops below 0, however many events arrive.
    void UpdateAmount(int diff) { amount_ = std::max(0, amount_ + diff); }

private:
    const board::LevelGoalData* data_;
    int amount_;
};

}  // namespace cf::systems
