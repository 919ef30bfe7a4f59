#pragma once

#include "board/board_interfaces.h"

namespace cf::systems {

// What keeps the player out while the board moves: the lock itself, and why the board is busy
// (boosters going off, a collectible falling, butterflies moving). The systems and pieces that
// move the board set them; the input, the fall animation and the end-of-move check read them.
// The board rig owns one; the input system is handed it.
class BoardFlags final : public board::BoardInputFlags {
public:
    void LockInput() override { inputLocked = true; }
    void UnlockInput() { inputLocked = false; }
    bool IsInputLocked() const { return inputLocked; }

    bool IsBoosterExploding() const { return isBoosterExploding; }
    void SetBoosterExploding(bool value) override { isBoosterExploding = value; }
    bool IsBoosterChainResolving() const { return isBoosterChainResolving; }
    void SetBoosterChainResolving(bool value) { isBoosterChainResolving = value; }
    bool IsCollectibleFalling() const { return isCollectibleFalling; }
    void SetCollectibleFalling(bool value) override { isCollectibleFalling = value; }
    bool IsButterflyMoving() const { return isButterflyMoving; }
    void SetButterflyMoving(bool value) { isButterflyMoving = value; }
    bool IsButterflyTopMoving() const { return isButterflyTopMoving; }
    void SetButterflyTopMoving(bool value) { isButterflyTopMoving = value; }

private:
    bool inputLocked = false;
    bool isBoosterExploding = false;
    bool isBoosterChainResolving = false;
    bool isCollectibleFalling = false;
    bool isButterflyMoving = false;
    bool isButterflyTopMoving = false;
};

}  // namespace cf::systems
