#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/enums.h"
#include "board/json_record.h"

namespace cf::board {

// A named screen size with its own zoom and canvas scaling. Authored; nothing reads it.
struct ResolutionOverride {
    std::string Name;
    int Width = 0;
    int Height = 0;
    float ZoomLevel = 0.0f;
    float CanvasScalingMatch = 0.0f;

    friend bool operator==(const ResolutionOverride&, const ResolutionOverride&) = default;
};

// A shop pack: powerup units bought together for coins.
struct StoreItem {
    int NumSuperBomb = 0;
    int NumFiveMove = 0;
    int NumMagicRainbow = 0;
    int NumHammer = 0;
    int NumMagicWand = 0;
    int NumRollingPin = 0;
    int CostByCoins = 0;
    // The powerup the pack is listed for.
    PowerupType Powerup = PowerupType::Hammer;

    friend bool operator==(const StoreItem&, const StoreItem&) = default;
};

// The game-wide tuning record; one shared instance (FileUtils::LoadGameConfiguration).
struct GameConfiguration {
    int DefaultTileScore = 0;
    int SuperTileScore = 0;
    int EndGameBoosterScore = 0;
    int MaxLives = 0;
    // Seconds.
    int TimeToNextLife = 0;
    int LivesRefillCost = 0;
    int InitialCoins = 0;
    // Shortest chains that leave each booster.
    int NumTilesNeededForDiagonalBooster = 0;
    int NumTilesNeededForRegularBooster = 0;
    int NumTilesNeededForCrossBooster = 0;
    int NumTilesNeededForXBooster = 0;
    int NumTilesNeededForStarBooster = 0;
    // Purchases by PowerupType: Hammer uses Crusher, RollingPin Bomb, Swap Swap, the rest
    // ColorBomb.
    int CrusherPowerupAmount = 0;
    int CrusherPowerupPrice = 0;
    int BombPowerupAmount = 0;
    int BombPowerupPrice = 0;
    int SwapPowerupAmount = 0;
    int SwapPowerupPrice = 0;
    int ColorBombPowerupAmount = 0;
    int ColorBombPowerupPrice = 0;
    int NumExtraMoves = 0;
    // Authored; nothing reads it (continuing is paid for with a video).
    int ExtraMovesCost = 0;
    // Divisor of the camera's view size for wide boards.
    float DefaultZoomLevel = 0.0f;
    // Authored; nothing reads it.
    float DefaultCanvasScalingMatch = 0.0f;
    // Authored; nothing reads them.
    std::vector<ResolutionOverride> ResolutionOverrides;
    // Coins the coin shop pays for a watched video.
    int RewardedAdCoins = 0;
    std::vector<StoreItem> BundleItems;
    std::vector<StoreItem> CoinItems;
    std::vector<StoreItem> BoosterItems;

    friend bool operator==(const GameConfiguration&, const GameConfiguration&) = default;
};

// List entries, like level cells: absent fields read as 0.
template <>
struct JsonRecord<ResolutionOverride> {
    static constexpr std::string_view kName = "ResolutionOverride";
    static constexpr auto Fields() {
        return std::tuple{
            Field("Name", &ResolutionOverride::Name),
            Field("Width", &ResolutionOverride::Width),
            Field("Height", &ResolutionOverride::Height),
            Field("ZoomLevel", &ResolutionOverride::ZoomLevel),
            Field("CanvasScalingMatch", &ResolutionOverride::CanvasScalingMatch),
        };
    }
};

template <>
struct JsonRecord<StoreItem> {
    static constexpr std::string_view kName = "StoreItem";
    static constexpr auto Fields() {
        return std::tuple{
            Field("NumSuperBomb", &StoreItem::NumSuperBomb),
            Field("NumFiveMove", &StoreItem::NumFiveMove),
            Field("NumMagicRainbow", &StoreItem::NumMagicRainbow),
            Field("NumHammer", &StoreItem::NumHammer),
            Field("NumMagicWand", &StoreItem::NumMagicWand),
            Field("NumRollingPin", &StoreItem::NumRollingPin),
            Field("CostByCoins", &StoreItem::CostByCoins),
            Field("Powerup", &StoreItem::Powerup),
        };
    }
};

// Every value the game consults is required: a forgotten tuning value must not silently become 0.
// The values nothing consults (ExtraMovesCost, DefaultCanvasScalingMatch, ResolutionOverrides),
// the coin shop's video reward (RewardedAdCoins) and its first two tabs' packs (BundleItems,
// CoinItems) may be absent.
// DefaultZoomLevel must be above 0 (it divides) and BoosterItems must not be empty (a powerup
// without its own pack falls back to the first one).
template <>
struct JsonRecord<GameConfiguration> {
    static constexpr std::string_view kName = "GameConfiguration";
    static constexpr auto Fields() {
        using C = GameConfiguration;
        constexpr Presence kRequired = Presence::Required;
        return std::tuple{
            Field("DefaultTileScore", &C::DefaultTileScore, kRequired),
            Field("SuperTileScore", &C::SuperTileScore, kRequired),
            Field("EndGameBoosterScore", &C::EndGameBoosterScore, kRequired),
            Field("MaxLives", &C::MaxLives, kRequired),
            Field("TimeToNextLife", &C::TimeToNextLife, kRequired),
            Field("LivesRefillCost", &C::LivesRefillCost, kRequired),
            Field("InitialCoins", &C::InitialCoins, kRequired),
            Field("NumTilesNeededForDiagonalBooster", &C::NumTilesNeededForDiagonalBooster,
                  kRequired),
            Field("NumTilesNeededForRegularBooster", &C::NumTilesNeededForRegularBooster,
                  kRequired),
            Field("NumTilesNeededForCrossBooster", &C::NumTilesNeededForCrossBooster, kRequired),
            Field("NumTilesNeededForXBooster", &C::NumTilesNeededForXBooster, kRequired),
            Field("NumTilesNeededForStarBooster", &C::NumTilesNeededForStarBooster, kRequired),
            Field("CrusherPowerupAmount", &C::CrusherPowerupAmount, kRequired),
            Field("CrusherPowerupPrice", &C::CrusherPowerupPrice, kRequired),
            Field("BombPowerupAmount", &C::BombPowerupAmount, kRequired),
            Field("BombPowerupPrice", &C::BombPowerupPrice, kRequired),
            Field("SwapPowerupAmount", &C::SwapPowerupAmount, kRequired),
            Field("SwapPowerupPrice", &C::SwapPowerupPrice, kRequired),
            Field("ColorBombPowerupAmount", &C::ColorBombPowerupAmount, kRequired),
            Field("ColorBombPowerupPrice", &C::ColorBombPowerupPrice, kRequired),
            Field("NumExtraMoves", &C::NumExtraMoves, kRequired),
            Field("ExtraMovesCost", &C::ExtraMovesCost),
            Field("DefaultZoomLevel", &C::DefaultZoomLevel, kRequired),
            Field("DefaultCanvasScalingMatch", &C::DefaultCanvasScalingMatch),
            Field("ResolutionOverrides", &C::ResolutionOverrides),
            Field("RewardedAdCoins", &C::RewardedAdCoins),
            Field("BundleItems", &C::BundleItems),
            Field("CoinItems", &C::CoinItems),
            Field("BoosterItems", &C::BoosterItems, kRequired),
        };
    }
    static void Check(const GameConfiguration& config, const JsonCursor& at);
};

// `file` names the source in errors ("config/GameConfiguration.json"). Both throw DataError.
GameConfiguration ReadGameConfigurationText(std::string_view text, const std::string& file);
GameConfiguration ReadGameConfigurationFile(const std::filesystem::path& path,
                                            const std::string& file);

}  // namespace cf::board
