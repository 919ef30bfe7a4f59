#include "persistence/pending_amounts.h"

#include <charconv>
#include <system_error>

#include "persistence/database_error.h"
#include "persistence/sql_service.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::persistence {

std::string EncodePendingAmounts(const std::vector<PendingAmount>& amounts) {
    std::string text;
    for (const PendingAmount& entry : amounts) {
        text += (text.empty() ? "" : ";") + entry.elementID + "=" + std::to_string(entry.amount);
    }
    return text;
}

bool DecodePendingAmounts(std::string_view text, std::vector<PendingAmount>& out) {
    out.clear();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = text.substr(0, end);
        const std::size_t equals = entry.find('=');
        if (equals == 0 || equals == std::string_view::npos) {
            return false;
        }
        PendingAmount amount{std::string(entry.substr(0, equals)), 0};
        const std::string_view digits = entry.substr(equals + 1);
        const char* last = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), last, amount.amount);
        if (digits.empty() || error != std::errc{} || stop != last) {
            return false;
        }
        out.push_back(std::move(amount));
        if (end == text.size()) {
            break;
        }
        text.remove_prefix(end + 1);
        if (text.empty()) {
            return false;  // a trailing ';'
        }
    }
    return true;
}

void JournalAmounts(prefs::Preferences& store, const std::vector<PendingAmount>& amounts) {
    std::vector<PendingAmount> journal;
    if (!DecodePendingAmounts(store.GetString(kPendingAmountsKey), journal)) {
        journal.clear();
    }
    for (const PendingAmount& amount : amounts) {
        bool replaced = false;
        for (PendingAmount& existing : journal) {
            if (existing.elementID == amount.elementID) {
                existing.amount = amount.amount;
                replaced = true;
            }
        }
        if (!replaced) {
            journal.push_back(amount);
        }
    }
    store.SetString(kPendingAmountsKey, EncodePendingAmounts(journal));
}

void ApplyPendingAmounts(prefs::Preferences& store, SQLService* sql) {
    if (!store.Has(kPendingAmountsKey)) {
        return;
    }
    if (sql == nullptr || !sql->HasDataService()) {
        return;
    }
    const std::string text = store.GetString(kPendingAmountsKey);
    std::vector<PendingAmount> journal;
    if (!DecodePendingAmounts(text, journal)) {
        log::Error("preferences: \"" + std::string(kPendingAmountsKey) + "\" is not a list of " +
                   "ingredient amounts; dropped, nothing credited");
    } else {
        try {
            sql->SetElementAmounts(journal);
        } catch (const DatabaseError& error) {
            log::Error("ingredients " + text + " not credited: " + error.what());
        }
    }
    store.Delete(kPendingAmountsKey);
    store.Flush();
}

}  // namespace cf::persistence
