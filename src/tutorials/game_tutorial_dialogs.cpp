/*
 * Keeps the wording of the in-level tutorial in one constant table and answers lookups by name
 * from it. Callers get a view of the whole table or a pointer to one row. Both refer to storage
 * that lives as long as the program, so nobody has to free or copy it. A name without a row gives
 * null, which has to be checked before the dialog is read.
 */
#include "tutorials/game_tutorial_dialogs.h"

#include <algorithm>
#include <array>

namespace cf::tutorials {

namespace {

// The two flags are positional, showsHand before introduction: `true, false` on TutFirstGame2
// shows the hand and leaves the bubble at the first-game place. The first-game rows stay in front
// because GameTutorialDialogs promises that order.
constexpr std::array kDialogs{
    GameTutorialDialog{"TutFirstGame",
                       "Each level, you will make baking materials dropping until the last row to "
                       "collect.",
                       false, false},
    GameTutorialDialog{"TutFirstGame2", "Link matched elements to make a sweet chain.", true,
                       false},
    GameTutorialDialog{"TutBasketGame",
                       "Match elements with the same color as the basket to put them into the "
                       "basket.",
                       true, true},
    GameTutorialDialog{"TutWaffleGame", "Match elements around those waffles to break them!", false,
                       true},
    GameTutorialDialog{"TutJellyGame", "Collect Jelly slots by matching elements on them!", false,
                       true},
    GameTutorialDialog{"TutSpawnCakeGame", "Let's remove honey by linking elements next to it!",
                       false, true},
    GameTutorialDialog{"TutIceGame",
                       "Match the same color elements through ice block to destroy it.", false,
                       true},
    GameTutorialDialog{"TutChocolateCubeGame",
                       "Let's clear chocolate cubes by linking elements around them!", false, true},
    GameTutorialDialog{"TutButterflyGame",
                       "Collect the butterfly with the same-colored elements, before she flutters "
                       "away!",
                       false, true},
    GameTutorialDialog{"TutHoneyVaseGame",
                       "Let's break honey vases by connecting elements around them, then the honey "
                       "will appear!",
                       false, true},
    GameTutorialDialog{
        "TutTimeBombGame",
        "Link enough same-colored elements with bombs to get rid of numbers on them!", false, true},
};

}  // namespace

std::span<const GameTutorialDialog> GameTutorialDialogs() {
    return kDialogs;
}

const GameTutorialDialog* FindGameTutorialDialog(std::string_view name) {
    // The comparison is exact and case-sensitive, and the first match wins, so a second row with
    // the same name would not be found.
    const auto* it = std::find_if(kDialogs.begin(), kDialogs.end(),
                                  [name](const GameTutorialDialog& d) { return d.name == name; });
    return it == kDialogs.end() ? nullptr : &*it;
}

}  // namespace cf::tutorials
