#pragma once

#include "platform/scene/object_id.h"

namespace cf::board {

struct BoardArrays;
struct BoardContext;

// Implemented by the piece views that act when their fall animation ends (Collectible). The
// gravity animation finds it with FindFallingTile.
class IFallingTile {
public:
    virtual ~IFallingTile() = default;
    virtual void OnTileFell(const BoardContext& context, BoardArrays& board,
                            scene::ObjectId self) = 0;

protected:
    IFallingTile() = default;
    IFallingTile(const IFallingTile&) = default;
    IFallingTile& operator=(const IFallingTile&) = default;
};

// Implemented by everything that resets when a level is restarted.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    virtual void OnGameRestarted() = 0;

protected:
    IRestartable() = default;
    IRestartable(const IRestartable&) = default;
    IRestartable& operator=(const IRestartable&) = default;
};

// The input flags that board pieces set. PlayerInputSystem, which sits above the board,
// implements it; the board only knows this much of it.
class BoardInputFlags {
public:
    virtual ~BoardInputFlags() = default;
    virtual void LockInput() = 0;
    virtual void SetCollectibleFalling(bool value) = 0;
    virtual void SetBoosterExploding(bool value) = 0;

protected:
    BoardInputFlags() = default;
    BoardInputFlags(const BoardInputFlags&) = default;
    BoardInputFlags& operator=(const BoardInputFlags&) = default;
};

}  // namespace cf::board
