#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf::prefs {
class Preferences;
}

// Ingredient amounts the database must come to hold together with a change already in the
// preferences. The preferences and the database are two files that no single write spans, so a
// change to both is made in this order: the preferences are saved with the amounts journaled
// under kPendingAmountsKey; the database then takes those amounts in one transaction; the journal
// key is then deleted. The amounts are absolute (not increments), so applying the journal again
// after a kill anywhere in between changes nothing more: the database is never credited twice and
// never left behind.
namespace cf::persistence {

class SQLService;

inline constexpr std::string_view kPendingAmountsKey = "pending_ingredient_amounts";

struct PendingAmount {
    std::string elementID;
    std::int32_t amount = 0;

    friend bool operator==(const PendingAmount&, const PendingAmount&) = default;
};

// "Egg=17;Milk=12". Element IDs are ingredient names (letters only).
std::string EncodePendingAmounts(const std::vector<PendingAmount>& amounts);
// Nothing for text that is not such a list (every entry name=integer, names without '=' or ';').
bool DecodePendingAmounts(std::string_view text, std::vector<PendingAmount>& out);

// Adds `amounts` to the journal in `store` (a later amount for the same element replaces the
// earlier one). The caller saves the store before applying.
void JournalAmounts(prefs::Preferences& store, const std::vector<PendingAmount>& amounts);

// Applies the journal of `store` to `sql` in one transaction, then deletes the journal key and
// saves the store. With no journal nothing happens. A journal that does not decode, or that the
// database refuses, is logged and dropped (the credit is lost, never doubled). Without a database
// (null or no data service) the journal waits for a start that has one.
void ApplyPendingAmounts(prefs::Preferences& store, SQLService* sql);

}  // namespace cf::persistence
