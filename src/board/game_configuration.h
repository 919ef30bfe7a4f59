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

// What the reader accepts for each number (docs/data-ranges.md lists them all): small enough that
// scores summed over a whole level, prices times amounts and life timers stay inside an int.
inline constexpr Bounds kTileScoreBounds{0, 100'000};
inline constexpr Bounds kLivesBounds{0, 99};
inline constexpr Bounds kSecondsBounds{0, 604'800};
inline constexpr Bounds kChainLengthBounds{0, 81};
inline constexpr Bounds kCoinBounds{0, 1'000'000};
inline constexpr Bounds kItemCountBounds{0, 999};
inline constexpr Bounds kPixelBounds{0, 100'000};
inline constexpr Bounds kZoomBounds{0, 100};

// List entries, like level cells: absent fields read as 0.
template <>
struct JsonRecord<ResolutionOverride> {
    static constexpr std::string_view kName = "ResolutionOverride";
    static constexpr auto Fields() {
        return std::tuple{
            Field("Name", &ResolutionOverride::Name),
            Field("Width", &ResolutionOverride::Width, Presence::Optional, kPixelBounds),
            Field("Height", &ResolutionOverride::Height, Presence::Optional, kPixelBounds),
            Field("ZoomLevel", &ResolutionOverride::ZoomLevel, Presence::Optional, kZoomBounds),
            Field("CanvasScalingMatch", &ResolutionOverride::CanvasScalingMatch, Presence::Optional,
                  kZoomBounds),
        };
    }
};

template <>
struct JsonRecord<StoreItem> {
    static constexpr std::string_view kName = "StoreItem";
    static constexpr auto Fields() {
        return std::tuple{
            Field("NumSuperBomb", &StoreItem::NumSuperBomb, Presence::Optional, kItemCountBounds),
            Field("NumFiveMove", &StoreItem::NumFiveMove, Presence::Optional, kItemCountBounds),
            Field("NumMagicRainbow", &StoreItem::NumMagicRainbow, Presence::Optional,
                  kItemCountBounds),
            Field("NumHammer", &StoreItem::NumHammer, Presence::Optional, kItemCountBounds),
            Field("NumMagicWand", &StoreItem::NumMagicWand, Presence::Optional, kItemCountBounds),
            Field("NumRollingPin", &StoreItem::NumRollingPin, Presence::Optional, kItemCountBounds),
            Field("CostByCoins", &StoreItem::CostByCoins, Presence::Optional, kCoinBounds),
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
            Field("DefaultTileScore", &C::DefaultTileScore, kRequired, kTileScoreBounds),
            Field("SuperTileScore", &C::SuperTileScore, kRequired, kTileScoreBounds),
            Field("EndGameBoosterScore", &C::EndGameBoosterScore, kRequired, kTileScoreBounds),
            Field("MaxLives", &C::MaxLives, kRequired, kLivesBounds),
            Field("TimeToNextLife", &C::TimeToNextLife, kRequired, kSecondsBounds),
            Field("LivesRefillCost", &C::LivesRefillCost, kRequired, kCoinBounds),
            Field("InitialCoins", &C::InitialCoins, kRequired, kCoinBounds),
            Field("NumTilesNeededForDiagonalBooster", &C::NumTilesNeededForDiagonalBooster,
                  kRequired, kChainLengthBounds),
            Field("NumTilesNeededForRegularBooster", &C::NumTilesNeededForRegularBooster, kRequired,
                  kChainLengthBounds),
            Field("NumTilesNeededForCrossBooster", &C::NumTilesNeededForCrossBooster, kRequired,
                  kChainLengthBounds),
            Field("NumTilesNeededForXBooster", &C::NumTilesNeededForXBooster, kRequired,
                  kChainLengthBounds),
            Field("NumTilesNeededForStarBooster", &C::NumTilesNeededForStarBooster, kRequired,
                  kChainLengthBounds),
            Field("CrusherPowerupAmount", &C::CrusherPowerupAmount, kRequired, kItemCountBounds),
            Field("CrusherPowerupPrice", &C::CrusherPowerupPrice, kRequired, kCoinBounds),
            Field("BombPowerupAmount", &C::BombPowerupAmount, kRequired, kItemCountBounds),
            Field("BombPowerupPrice", &C::BombPowerupPrice, kRequired, kCoinBounds),
            Field("SwapPowerupAmount", &C::SwapPowerupAmount, kRequired, kItemCountBounds),
            Field("SwapPowerupPrice", &C::SwapPowerupPrice, kRequired, kCoinBounds),
            Field("ColorBombPowerupAmount", &C::ColorBombPowerupAmount, kRequired,
                  kItemCountBounds),
            Field("ColorBombPowerupPrice", &C::ColorBombPowerupPrice, kRequired, kCoinBounds),
            Field("NumExtraMoves", &C::NumExtraMoves, kRequired, kItemCountBounds),
            Field("ExtraMovesCost", &C::ExtraMovesCost, Presence::Optional, kCoinBounds),
            Field("DefaultZoomLevel", &C::DefaultZoomLevel, kRequired, kZoomBounds),
            Field("DefaultCanvasScalingMatch", &C::DefaultCanvasScalingMatch, Presence::Optional,
                  kZoomBounds),
            Field("ResolutionOverrides", &C::ResolutionOverrides),
            Field("RewardedAdCoins", &C::RewardedAdCoins, Presence::Optional, kCoinBounds),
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
