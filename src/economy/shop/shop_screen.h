#pragma once

#include "economy/check_for_free_lives.h"

// What the shops and balance widgets ask of the screen they are on. A screen (a BaseScreen)
// derives from the parts it has; the shops find them on their parent screen by dynamic_cast.
namespace cf::economy {

// Every screen with a life timer: the game screen, the level map, the village.
class FreeLivesScreen {
public:
    // The screen's checker; null when it has none.
    virtual CheckForFreeLives* GetFreeLivesChecker() = 0;

protected:
    ~FreeLivesScreen() = default;
};

// A screen showing owned powerup counts: refreshed when a coin shop closes over it (the game
// screen's powerup buttons, the level map's open start popup).
class PowerupCountsScreen {
public:
    virtual void UpdatePowerupAmount() = 0;

protected:
    ~PowerupCountsScreen() = default;
};

// The game screen as the shops see it: while a shop is open the top canvas shows and the board
// ignores input.
class ShopGameScreen : public PowerupCountsScreen {
public:
    virtual void OpenTopCanvas() = 0;
    virtual void CloseTopCanvas() = 0;
    // PlayerInputSystem's lock.
    virtual void LockInput() = 0;
    virtual void UnlockInput() = 0;

protected:
    ~ShopGameScreen() = default;
};

// What a bought single powerup refreshes: the powerup button that offered it.
class PowerupAmountView {
public:
    virtual void UpdateAmount(int newAmount) = 0;

protected:
    ~PowerupAmountView() = default;
};

}  // namespace cf::economy
