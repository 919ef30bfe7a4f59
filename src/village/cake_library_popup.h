#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/records.h"
#include "ui/animated_popup.h"
#include "ui/popup_library.h"
#include "village/catalogue_data.h"

namespace cf::village {

class CakeLibraryPopup;

// One ingredient slot: its picture and the "held/required" label, red when short.
struct ElementItem {
    scene::ObjectId slot;
    scene::ObjectId item;  // the ingredient's picture
    scene::ObjectId elementText;

    void SetElementInfo(scene::Scene& scene, int held, int required) const;
};

// One entry of the recipe list; its button is "cake/<Number>".
struct CakeItem {
    const CakeRecipe* recipe = nullptr;
    CakeLibraryPopup* cakeLibraryPopup = nullptr;
    scene::ObjectId button;
    scene::ObjectId cakeImage;
    scene::ObjectId cakeCheckmark;
    std::optional<persistence::CakeShopRecipe> cakeDB;

    void Initialize(const CakeRecipe& entry);
    void EnableClick(bool clickable);
    bool Clickable() const;
    void OnCakeSelected();
    // "locked", "stage1", "stage2" or "finished".
    std::string Look() const;
};

// The recipe list, one entry per recipe in catalogue order, `VisibleEntries` in view at a time.
class CakesWidget {
public:
    static constexpr int VisibleEntries = 5;

    void Initialize(const CakeGameData& gameData, CakeLibraryPopup& popup, scene::ObjectId list);
    void UpdateCake(const CakeRecipe& recipe, bool completed);
    // Shows the entries from the scroll value (0: the first in view, 1: the last).
    void Scroll(float value);

    std::vector<CakeItem> cakeItemList;

private:
    CakeLibraryPopup* popup_ = nullptr;
};

// "Popups/CakeLibraryPopup": the cake recipes baked in stages from the ingredients won in
// levels. Buttons: "cake/<Number>", "upgrade", "scrollUp", "scrollDown", "close".
class CakeLibraryPopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view kResource = "Popups/CakeLibraryPopup";
    static constexpr float CelebrationSeconds = 0.4f;

    CakeLibraryPopup(ui::UiContext& ui, scene::ObjectId root,
                     std::shared_ptr<const CakeGameData> cakeGameData);

    void SetCakeInfo(const CakeRecipe& recipe);
    bool Buyable() const;
    void UpgradeCake();
    void PayElement();
    void SetIngredientValue();
    void SetCake3Particle(bool shown);

    // The list's scroll value, 0 (first entries) to 1 (last); set to the current recipe on the
    // first frame, once the list is laid out.
    float ScrollValue() const { return scrollValue_; }
    void SetScrollValue(float value);
    // clamp(current / (recipes - 3), 0, 1).
    static float ScrollTarget(int current, int recipes);

    const CakeRecipe* currentCakeSelected = nullptr;
    int currentCake = 0;
    std::optional<persistence::CakeShopRecipe> recipeDB;
    const CakeRecipeItem* recipeItem = nullptr;
    const std::vector<CakeUnlockItem>* unlockItem = nullptr;

    const CakeGameData& GameData() const { return *cakeGameData_; }
    const CakesWidget& Widget() const { return cakesWidget_; }
    scene::Scene& Scene() const { return GetScene(); }
    // The `cakeLibrary` field of the simulator's dump.
    nlohmann::ordered_json Dump() const;

private:
    void Update(float dt) override;

    std::shared_ptr<const CakeGameData> cakeGameData_;
    CakesWidget cakesWidget_;
    scene::ObjectId cakeInfoImage_;
    scene::ObjectId recipeCard_;
    scene::ObjectId upgradeButton_;
    scene::ObjectId starAnim_;
    scene::ObjectId cake3Particles_;
    std::vector<ElementItem> elementHolder_;
    float scrollValue_ = 0.0f;
    bool scrollPending_ = false;
    bool celebrating_ = false;
};

// Registers "Popups/CakeLibraryPopup"; without a catalogue it is logged and not registered.
void RegisterCakeLibraryPopup(ui::PopupLibrary& library,
                              std::shared_ptr<const CakeGameData> cakeGameData);

}  // namespace cf::village
