#include "village/cake_library_popup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "persistence/sql_service.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "ui/animated_button.h"
#include "ui/popup_kit.h"
#include "village/cake_recipes.h"
#include "village/cake_stock.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr std::string_view kLockedCake = "cake_locked";
constexpr scene::Rgba kShort{0.86f, 0.12f, 0.16f, 1.0f};
constexpr float kEntryStep = 200.0f;

persistence::SQLService* Database() {
    return persistence::SQLService::instance();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

void ElementItem::SetElementInfo(scene::Scene& scene, int held, int required) const {
    kit::SetText(scene, elementText, std::to_string(held) + "/" + std::to_string(required));
    // Back to ink when enough is held: a slot shows another ingredient after each stage.
    if (auto* label = scene.GetComponent<scene::Label>(elementText)) {
        label->color = held < required ? kShort : kit::kInk;
    }
}

void CakeItem::Initialize(const CakeRecipe& entry) {
    recipe = &entry;
    persistence::SQLService* sql = Database();
    if (sql == nullptr) {
        return;
    }
    scene::Scene& scene = cakeLibraryPopup->Scene();
    cakeDB = sql->GetCakeRecipe(entry.Name);
    const int level = cakeDB ? cakeDB->Level : 0;
    const bool started = level > 0 && level <= static_cast<int>(entry.Items.size());
    kit::SetSprite(
        scene, cakeImage,
        started ? entry.Items[static_cast<std::size_t>(level - 1)].Icon : std::string(kLockedCake));
    kit::SetShown(scene, cakeCheckmark, level >= kCakeStages);
    EnableClick(cakeDB.has_value());
}

void CakeItem::EnableClick(bool clickable) {
    if (auto* target = cakeLibraryPopup->Scene().GetComponent<ui::AnimatedButton>(button)) {
        target->Interactable = clickable;
    }
}

bool CakeItem::Clickable() const {
    const auto* target = cakeLibraryPopup->Scene().GetComponent<ui::AnimatedButton>(button);
    return target != nullptr && target->Interactable;
}

void CakeItem::OnCakeSelected() {
    if (recipe == nullptr || cakeLibraryPopup->currentCakeSelected == recipe) {
        return;
    }
    cakeLibraryPopup->Services().prefs.SetInt(kCurrentCakeKey, recipe->Number);
    cakeLibraryPopup->SetCakeInfo(*recipe);
}

std::string CakeItem::Look() const {
    const int level = cakeDB ? cakeDB->Level : 0;
    switch (level) {
        case 0:
            return "locked";
        case 1:
            return "stage1";
        case 2:
            return "stage2";
        default:
            return "finished";
    }
}

void CakesWidget::Initialize(const CakeGameData& gameData, CakeLibraryPopup& popup,
                             scene::ObjectId list) {
    popup_ = &popup;
    scene::Scene& scene = popup.Scene();
    cakeItemList.clear();
    cakeItemList.reserve(gameData.recipesData.size());
    for (const CakeRecipe& recipe : gameData.recipesData) {
        CakeItem& item = cakeItemList.emplace_back();
        item.cakeLibraryPopup = &popup;
        const std::size_t index = cakeItemList.size() - 1;
        item.button = kit::CreateImageButton(
            scene, "cake/" + std::to_string(recipe.Number), list, RectTransform::Fixed({180, 180}),
            "cake_item_frame", [this, index] { cakeItemList[index].OnCakeSelected(); });
        item.cakeImage = kit::CreatePicture(scene, "CakeImage", item.button,
                                            RectTransform::Fixed({150, 150}), "cake_locked");
        item.cakeCheckmark =
            kit::CreatePicture(scene, "Checkmark", item.button,
                               RectTransform::Fixed({56, 56}, {62, 62}), "cake_checkmark");
        item.Initialize(recipe);
    }
}

void CakesWidget::UpdateCake(const CakeRecipe& recipe, bool completed) {
    const auto number = static_cast<std::size_t>(recipe.Number);
    if (number >= cakeItemList.size()) {
        return;
    }
    cakeItemList[number].Initialize(recipe);
    if (completed && number + 1 < cakeItemList.size()) {
        cakeItemList[number + 1].EnableClick(true);
    }
}

void CakesWidget::Scroll(float value) {
    if (popup_ == nullptr) {
        return;
    }
    scene::Scene& scene = popup_->Scene();
    const int count = static_cast<int>(cakeItemList.size());
    const int lastFirst = std::max(0, count - VisibleEntries);
    const int first =
        std::clamp(static_cast<int>(std::lround(value * std::max(1, count - 3))), 0, lastFirst);
    for (int i = 0; i < count; ++i) {
        const scene::ObjectId button = cakeItemList[static_cast<std::size_t>(i)].button;
        const bool inView = i >= first && i < first + VisibleEntries;
        kit::SetShown(scene, button, inView);
        if (auto* rect = scene.GetComponent<RectTransform>(button); rect && inView) {
            rect->anchoredPosition = {(static_cast<float>(i - first) - 2.0f) * kEntryStep, 0.0f};
            ui::Layout(scene, button, rect->size);
        }
    }
}

CakeLibraryPopup::CakeLibraryPopup(ui::UiContext& ui, scene::ObjectId root,
                                   std::shared_ptr<const CakeGameData> cakeGameData)
    : AnimatedPopup(ui, root, {1160, 1640}), cakeGameData_(std::move(cakeGameData)) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Cake Library", 680.0f);
    recipeCard_ = kit::CreatePicture(scene, "RecipeCard", content_,
                                     RectTransform::Fixed({208, 260}, {-320, 440}), "cake_card_1");
    cakeInfoImage_ =
        kit::CreatePicture(scene, "CakeInfoImage", content_,
                           RectTransform::Fixed({400, 400}, {160, 440}), std::string(kLockedCake));
    starAnim_ =
        kit::CreatePicture(scene, "StarAnim", content_,
                           RectTransform::Fixed({240, 240}, {160, 460}), "icon_rating_star");
    kit::SetShown(scene, starAnim_, false);
    cake3Particles_ =
        kit::CreatePicture(scene, "Cake3Particles", content_,
                           RectTransform::Fixed({96, 96}, {340, 600}), "booster_sparkle");
    kit::SetShown(scene, cake3Particles_, false);
    const scene::ObjectId holder = ui::CreateElement(scene, "ElementHolder", content_,
                                                     RectTransform::Fixed({1040, 260}, {0, 90}));
    for (std::size_t g = 0; g < kCakeSlots; ++g) {
        ElementItem slot;
        const float x = (static_cast<float>(g) - 1.5f) * 260.0f;
        slot.slot = kit::CreatePicture(scene, "Slot" + std::to_string(g), holder,
                                       RectTransform::Fixed({220, 250}, {x, 0}), "cake_slot_frame");
        slot.item =
            kit::CreatePicture(scene, "Element", slot.slot,
                               RectTransform::Fixed({130, 130}, {0, 34}), "collectible_egg");
        slot.elementText = kit::CreateLabel(scene, "ElementText", slot.slot,
                                            RectTransform::Fixed({200, 60}, {0, -78}), "0/0");
        elementHolder_.push_back(slot);
    }
    upgradeButton_ = kit::CreateTextButton(
        scene, "upgrade", content_, RectTransform::Fixed({400, 128}, {0, -150}),
        kit::ButtonColor::Green, "Bake", [this] { UpgradeCake(); });
    const scene::ObjectId list = ui::CreateElement(scene, "CakesWidget", content_,
                                                   RectTransform::Fixed({1000, 200}, {0, -470}));
    kit::CreateTextButton(
        scene, "scrollUp", content_, RectTransform::Fixed({96, 128}, {-540, -470}),
        kit::ButtonColor::Orange, "<", [this] {
            const int n = static_cast<int>(cakesWidget_.cakeItemList.size());
            SetScrollValue(scrollValue_ - 1.0f / static_cast<float>(std::max(1, n - 3)));
        });
    kit::CreateTextButton(
        scene, "scrollDown", content_, RectTransform::Fixed({96, 128}, {540, -470}),
        kit::ButtonColor::Orange, ">", [this] {
            const int n = static_cast<int>(cakesWidget_.cakeItemList.size());
            SetScrollValue(scrollValue_ + 1.0f / static_cast<float>(std::max(1, n - 3)));
        });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });

    if (!cakeGameData_ || cakeGameData_->recipesData.empty()) {
        log::Error("cake library: the catalogue has no recipes; nothing to show");
        return;
    }
    currentCake = ui_.services.prefs.GetInt(kCurrentCakeKey, 0);
    const int count = static_cast<int>(cakeGameData_->recipesData.size());
    if (currentCake < 0 || currentCake >= count) {
        log::Error("cake library: \"current_cake\" is " + std::to_string(currentCake) +
                   ", outside 0.." + std::to_string(count - 1) + "; showing the first recipe");
        currentCake = 0;
    }
    cakesWidget_.Initialize(*cakeGameData_, *this, list);
    cakesWidget_.Scroll(0.0f);
    scrollPending_ = true;
    SetCakeInfo(cakeGameData_->recipesData[static_cast<std::size_t>(currentCake)]);
}

void CakeLibraryPopup::Update(float dt) {
    AnimatedPopup::Update(dt);
    // The list is laid out by its first frame; scrolling before that would be undone.
    if (scrollPending_) {
        scrollPending_ = false;
        SetScrollValue(
            ScrollTarget(currentCake, static_cast<int>(cakeGameData_->recipesData.size())));
    }
}

float CakeLibraryPopup::ScrollTarget(int current, int recipes) {
    return std::clamp(static_cast<float>(current) / static_cast<float>(recipes - 3), 0.0f, 1.0f);
}

void CakeLibraryPopup::SetScrollValue(float value) {
    scrollValue_ = std::clamp(value, 0.0f, 1.0f);
    cakesWidget_.Scroll(scrollValue_);
}

void CakeLibraryPopup::SetCakeInfo(const CakeRecipe& recipe) {
    scene::Scene& scene = GetScene();
    if (persistence::SQLService* sql = Database()) {
        if (!sql->GetCakeRecipe(recipe.Name)) {
            sql->AddCakeRecipe({.ID = 0, .CakeID = recipe.Name, .Level = 0});
        }
        recipeDB = sql->GetCakeRecipe(recipe.Name);
        const int level = recipeDB ? recipeDB->Level : 0;
        if (level < 1 || level > static_cast<int>(recipe.Items.size())) {
            recipeItem = nullptr;
            kit::SetSprite(scene, cakeInfoImage_, std::string(kLockedCake));
        } else {
            recipeItem = &recipe.Items[static_cast<std::size_t>(level - 1)];
            kit::SetSprite(scene, cakeInfoImage_, recipeItem->Icon);
        }
        unlockItem = NextStageCost(recipe, level);
        const std::size_t cardStage =
            std::min<std::size_t>(static_cast<std::size_t>(std::clamp(level, 0, kCakeStages - 1)),
                                  recipe.Items.empty() ? 0 : recipe.Items.size() - 1);
        if (!recipe.Items.empty() && !recipe.Items[cardStage].Recipe.empty()) {
            kit::SetSprite(scene, recipeCard_, recipe.Items[cardStage].Recipe);
        }
    }
    currentCakeSelected = &recipe;
    auto* button = scene.GetComponent<ui::AnimatedButton>(upgradeButton_);
    if (Buyable()) {
        kit::SetShown(scene, upgradeButton_, true);
        kit::SetSprite(scene, upgradeButton_, kit::ButtonSprite(kit::ButtonColor::Green));
        if (button) {
            button->Interactable = true;
        }
    } else if (unlockItem != nullptr) {
        kit::SetShown(scene, upgradeButton_, true);
        kit::SetSprite(scene, upgradeButton_, kit::ButtonSprite(kit::ButtonColor::Grey));
        if (button) {
            button->Interactable = false;
        }
    } else {
        kit::SetShown(scene, upgradeButton_, false);
    }
    SetIngredientValue();
    SetCake3Particle(recipeDB && recipeDB->Level >= kCakeStages);
    cakesWidget_.UpdateCake(recipe, recipeDB && recipeDB->Level == kCakeStages);
}

void CakeLibraryPopup::SetIngredientValue() {
    scene::Scene& scene = GetScene();
    persistence::SQLService* sql = Database();
    for (std::size_t g = 0; g < elementHolder_.size(); ++g) {
        const ElementItem& slot = elementHolder_[g];
        if (unlockItem == nullptr || g >= unlockItem->size() || sql == nullptr) {
            kit::SetShown(scene, slot.slot, false);
            continue;
        }
        const CakeUnlockItem& entry = (*unlockItem)[g];
        kit::SetShown(scene, slot.slot, entry.Amount > 0);
        if (entry.Amount <= 0) {
            continue;
        }
        kit::SetSprite(scene, slot.item, "collectible_" + Lower(entry.ElementID));
        const auto held = sql->GetElementData(entry.ElementID);
        slot.SetElementInfo(scene, held ? held->Amount : 0, entry.Amount);
    }
}

bool CakeLibraryPopup::Buyable() const {
    persistence::SQLService* sql = Database();
    return unlockItem != nullptr && sql != nullptr && StockPays(*sql, *unlockItem);
}

void CakeLibraryPopup::PayElement() {
    if (persistence::SQLService* sql = Database(); sql && unlockItem) {
        PayStock(*sql, *unlockItem);
    }
}

void CakeLibraryPopup::UpgradeCake() {
    if (!Buyable() || celebrating_ || !recipeDB) {
        return;
    }
    PayElement();
    recipeDB->Level += 1;
    Database()->UpdateCakeRecipe(*recipeDB);
    ui_.services.sound.PlaySoundFx("UpgradeCake");
    kit::SetShown(GetScene(), starAnim_, true);
    // A second press during the celebration would pay the next stage unseen.
    celebrating_ = true;
    if (auto* button = GetScene().GetComponent<ui::AnimatedButton>(upgradeButton_)) {
        button->Interactable = false;
    }
    After(CelebrationSeconds, [this] {
        celebrating_ = false;
        kit::SetShown(GetScene(), starAnim_, false);
        currentCake = ui_.services.prefs.GetInt(kCurrentCakeKey, 0);
        const auto& recipes = cakeGameData_->recipesData;
        if (currentCake >= 0 && currentCake < static_cast<int>(recipes.size())) {
            SetCakeInfo(recipes[static_cast<std::size_t>(currentCake)]);
        }
    });
}

void CakeLibraryPopup::SetCake3Particle(bool shown) {
    kit::SetShown(GetScene(), cake3Particles_, shown);
}

nlohmann::ordered_json CakeLibraryPopup::Dump() const {
    scene::Scene& scene = GetScene();
    nlohmann::ordered_json out;
    out["selected"] = currentCakeSelected ? currentCakeSelected->Number : -1;
    const auto* button = scene.GetComponent<ui::AnimatedButton>(upgradeButton_);
    out["upgrade"] = !scene.ActiveSelf(upgradeButton_)  ? "hidden"
                     : (button && button->Interactable) ? "enabled"
                                                        : "disabled";
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (std::size_t g = 0; g < elementHolder_.size(); ++g) {
        const ElementItem& slot = elementHolder_[g];
        const auto* label = scene.GetComponent<scene::Label>(slot.elementText);
        const bool shown = scene.ActiveSelf(slot.slot);
        const bool hasEntry = unlockItem != nullptr && g < unlockItem->size();
        slots.push_back(
            {{"element", hasEntry ? (*unlockItem)[g].ElementID : ""},
             {"text", kit::GetText(scene, slot.elementText)},
             {"red", label != nullptr && label->color.r == kShort.r && label->color.g == kShort.g},
             {"shown", shown}});
    }
    out["slots"] = slots;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const CakeItem& item : cakesWidget_.cakeItemList) {
        items.push_back({{"number", item.recipe ? item.recipe->Number : -1},
                         {"look", item.Look()},
                         {"clickable", item.Clickable()}});
    }
    out["items"] = items;
    out["scroll"] = scrollValue_;
    return out;
}

void RegisterCakeLibraryPopup(ui::PopupLibrary& library,
                              std::shared_ptr<const CakeGameData> cakeGameData) {
    if (!cakeGameData) {
        log::Error("cake library: no catalogue; \"Popups/CakeLibraryPopup\" is not registered");
        return;
    }
    library.Register(std::string(CakeLibraryPopup::kResource),
                     [cakeGameData](ui::UiContext& ui, scene::ObjectId parent) {
                         const scene::ObjectId root = ui::CreateElement(
                             ui.scene, "CakeLibraryPopup", parent, RectTransform::Stretch());
                         return std::unique_ptr<ui::Popup>(
                             std::make_unique<CakeLibraryPopup>(ui, root, cakeGameData));
                     });
}

}  // namespace cf::village
