/*
 * Gathers compile-time game values: a level limit, a match size, timings and text keys. Being
 * static constexpr, they need no instance and can be used in constant expressions.
 */
#pragma once

#include <string_view>

namespace cf::board {

// Fixed values of the game, not data: compile-time constants rather than loaded fields.
// Durations are seconds.
struct GameplayConstants {
    static constexpr int MaxLevel = 200;
    static constexpr int NumTilesNeededForMatch = 3;
    static constexpr float FallingExistingTilesSpeed = 0.35f;
    static constexpr float GravityAfterBoosterDelay = 0.35f;
    static constexpr float WaitForPowerupAnimation = 0.3f;
    static constexpr float CakeTransformation = 0.3f;
    static constexpr float ButterflyMoving = 0.5f;
    static constexpr float TutorialDelay = 2.0f;
    static constexpr float WinPopupDelay = 0.5f;
    static constexpr float LosePopupDelay = 0.5f;
    static constexpr float OutOfMovesPopupDelay = 0.5f;
    static constexpr float EndGameAwardPopupDelay = 0.5f;
    static constexpr float EndGameSequenceSpawnFrequency = 0.6f;
    static constexpr float EndGameSequenceExplosionFrequency = 1.0f;
    // The keys are views of string literals, which live for the whole program, so a view can be
    // kept without copying the text. A value stored under one spelling is not found under another,
    // so renaming a key cuts it off from its data.
    static constexpr std::string_view LastSelectedLevelPrefKey = "last_selected_level";
    static constexpr std::string_view NextLevelPrefKey = "next_level";
    static constexpr std::string_view UnlockedNextLevelPrefKey = "unlocked_next_level";
};

}  // namespace cf::board
