#pragma once

#include <span>
#include <string_view>

namespace cf::tutorials {

// One dialog of the in-level tutorial: the sentence the dog says and whether the hand shows.
// Introductions are the dialogs of the levels that first use a kind of piece; their bubble sits at
// its introduction place.
struct GameTutorialDialog {
    std::string_view name;  // the operation's name, as level creation asks for it
    std::string_view text;
    bool showsHand = false;
    bool introduction = false;
};

// The two first-game dialogs, then the introductions.
std::span<const GameTutorialDialog> GameTutorialDialogs();

// Null for a name no dialog has.
const GameTutorialDialog* FindGameTutorialDialog(std::string_view name);

}  // namespace cf::tutorials
