#include "play/popups/level_popups.h"

#include "platform/log/log.h"
#include "play/popups/alert_popup.h"
#include "play/popups/confirmation_popup.h"
#include "play/popups/connection_popup.h"
#include "play/popups/end_game_award_popup.h"
#include "play/popups/lose_popup.h"
#include "play/popups/out_of_moves_popup.h"
#include "play/popups/pause_popup.h"
#include "play/popups/rate_popup.h"
#include "play/popups/settings_popup.h"
#include "play/popups/start_game_popup.h"
#include "play/popups/win_popup.h"

namespace cf::play {

namespace {

// A factory for a popup whose constructor takes (UiContext&, root, extra...).
template <class T, class... Extra>
ui::PopupLibrary::Factory Factory(std::string rootName, Extra... extra) {
    // The extra arguments are captured by value and passed on as copies at each call, so one
    // factory can build its popup repeatedly. A raw pointer among them is copied as a pointer, and
    // its target must outlive the factory's use.
    return [rootName = std::move(rootName), extra...](ui::UiContext& ui, scene::ObjectId parent) {
        const scene::ObjectId root =
            ui::CreateElement(ui.scene, rootName, parent, ui::RectTransform::Stretch());
        return std::unique_ptr<ui::Popup>(std::make_unique<T>(ui, root, extra...));
    };
}

// The same for a popup that takes the services.
template <class T>
ui::PopupLibrary::Factory ServiceFactory(std::string rootName,
                                         std::shared_ptr<const LevelPopupServices> services) {
    // Capturing the shared_ptr keeps the services alive as long as the library holds this factory;
    // the popup itself is handed a plain reference.
    return [rootName = std::move(rootName), services](ui::UiContext& ui, scene::ObjectId parent) {
        const scene::ObjectId root =
            ui::CreateElement(ui.scene, rootName, parent, ui::RectTransform::Stretch());
        return std::unique_ptr<ui::Popup>(std::make_unique<T>(ui, root, *services));
    };
}

}  // namespace

void RegisterLevelPopups(ui::PopupLibrary& library, LevelPopupServices services) {
    if (!services.gameConfig) {
        log::Error("level popups: no game configuration; using one of zeros");
        services.gameConfig = std::make_shared<board::GameConfiguration>();
    }
    if (!services.coinsSystem) {
        log::Error("level popups: no coin balance; the win popup's doubled reward is not paid");
    }
    if (!services.difficulty) {
        services.difficulty = board::LoadShippedDifficulty();
    }
    const auto shared = std::make_shared<const LevelPopupServices>(std::move(services));
    namespace names = popup_names;
    library.Register(std::string(names::StartGame),
                     ServiceFactory<StartGamePopup>("StartGamePopup", shared));
    library.Register(std::string(names::Pause), ServiceFactory<PausePopup>("PausePopup", shared));
    library.Register(std::string(names::Confirmation),
                     ServiceFactory<ConfirmationPopup>("ConfirmationPopup", shared));
    library.Register(std::string(names::OutOfMoves),
                     ServiceFactory<OutOfMovesPopup>("OutOfMovesPopup", shared));
    library.Register(std::string(names::Lose), ServiceFactory<LosePopup>("LosePopup", shared));
    library.Register(std::string(names::Win), ServiceFactory<WinPopup>("WinPopup", shared));
    library.Register(std::string(names::EndGameAward),
                     Factory<EndGameAwardPopup>("EndGameAwardPopup"));
    library.Register(std::string(names::Connection), Factory<ConnectionPopup>("ConnectionPopup"));
    library.Register(std::string(names::Alert), Factory<AlertPopup>("AlertPopup"));
    library.Register(std::string(names::HomeSettings),
                     Factory<SettingsPopup>("SettingsPopup", std::string(screen_names::Home)));
    library.Register(std::string(names::MainSettings),
                     Factory<SettingsPopup>("SettingsPopup", std::string(screen_names::Home)));
    library.Register(std::string(names::LevelSettings),
                     Factory<SettingsPopup>("SettingsPopup", std::string(screen_names::Village)));
    library.Register(std::string(names::Rate), Factory<RatePopup>("RatePopup", shared->urlOpener));
}

}  // namespace cf::play
