#include "play/in_level_interface.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/components.h"
#include "ui/elements.h"

namespace cf::play {
namespace {

using ui::RectTransform;
using ui::Vec2;
namespace looks = in_level_looks;

// Anchors are fractions of the parent with y growing upward, so a positive lift from here moves an
// element into the screen.
constexpr Vec2 kBottom{0.5f, 0.0f};

// Images ignore the pointer unless asked, so decoration does not take presses meant for what lies
// beneath it.
ui::Image Look(std::string_view sprite, int order, bool catchesPointer = false) {
    ui::Image image;
    image.sprite = std::string(sprite);
    image.sortingOrder = order;
    image.raycastTarget = catchesPointer;
    return image;
}

ui::Text TextLook(float size, int order, std::string text = {}) {
    ui::Text look;
    look.text = std::move(text);
    look.size = size;
    look.sortingOrder = order;
    return look;
}

scene::ObjectId Button(scene::Scene& scene, std::string name, scene::ObjectId parent,
                       RectTransform rect, std::string_view sprite, int order) {
    return ui::CreateImage(scene, std::move(name), parent, rect, Look(sprite, order, true));
}

// Shared by the coins button and its copy on the top layer, so the copy covers the button exactly.
// The centre lies 170 in from the right and half the width is 130, which leaves a margin of 40.
const RectTransform kCoinsRect =
    RectTransform::Fixed({260.0f, 96.0f}, {-170.0f, -230.0f}, {1.0f, 1.0f});

// A balance plate: the icon over its left end, the dark count beside it.
scene::ObjectId BalancePlate(scene::Scene& scene, std::string name, scene::ObjectId parent,
                             RectTransform rect, std::string_view icon, int order,
                             scene::ObjectId& text, bool catchesPointer = true) {
    const scene::ObjectId plate = ui::CreateImage(
        scene, std::move(name), parent, rect, Look(looks::kBalancePlate, order, catchesPointer));
    // For a plate 260 wide this is -120, so the 84-unit icon spans -162 to -78 and sticks out 32
    // past the left end. The amount is then 180 wide around 20 and starts at -70, clear of the
    // icon.
    const float iconX = -rect.sizeDelta.x * 0.5f + 10.0f;
    ui::CreateImage(scene, "Icon", plate, RectTransform::Fixed({84.0f, 84.0f}, {iconX, 2.0f}),
                    Look(icon, order + 1));
    text = ui::CreateText(scene, "Amount", plate,
                          RectTransform::Fixed({rect.sizeDelta.x - 80.0f, 80.0f}, {20.0f, 0.0f}),
                          TextLook(48.0f, order + 1, "0"));
    scene.GetComponent<scene::Label>(text)->color = looks::kDarkText;
    return plate;
}

// A layer of its own, hidden until shown.
scene::ObjectId Layer(scene::Scene& scene, std::string name, scene::ObjectId canvas) {
    const scene::ObjectId layer =
        ui::CreateElement(scene, std::move(name), canvas, RectTransform::Stretch());
    scene.SetActive(layer, false);
    return layer;
}

}  // namespace

InLevelInterface BuildInLevelInterface(scene::Scene& scene, scene::ObjectId canvas,
                                       Vec2 canvasSize) {
    const int order = looks::kInterfaceOrder;
    InLevelInterface ui;

    // The bar spans the screen's width whatever its aspect; lives and coins hang from the top
    // corners as separate elements, since tall screens move them with the bar.
    RectTransform topBar;
    topBar.anchorMin = {0.0f, 1.0f};
    topBar.anchorMax = {1.0f, 1.0f};
    topBar.sizeDelta = {0.0f, looks::kTopBarHeight};
    topBar.anchoredPosition = {0.0f, -looks::kTopBarHeight * 0.5f};
    ui.topUI = ui::CreateImage(scene, "TopUI", canvas, topBar, Look(looks::kTopBar, order));
    ui.levelText =
        ui::CreateText(scene, "LevelText", ui.topUI, RectTransform::Fixed({400.0f, 80.0f}),
                       TextLook(60.0f, order + 1));
    ui.settingsButton = Button(scene, "SettingsButton", ui.topUI,
                               RectTransform::Fixed({120.0f, 120.0f}, {-90.0f, 0.0f}, {1.0f, 0.5f}),
                               looks::kSettingsButton, order + 1);
    ui.livesButton = BalancePlate(
        scene, "LivesButton", canvas,
        RectTransform::Fixed({220.0f, 96.0f}, {150.0f, -looks::kTopBarHeight * 0.5f}, {0.0f, 1.0f}),
        looks::kLivesIcon, order + 1, ui.livesText);
    // Below the bar on the right, beside the goals panel.
    ui.coinsButton = BalancePlate(scene, "CoinsButton", canvas, kCoinsRect, looks::kCoinsIcon,
                                  order + 1, ui.coinsText);

    // Placed from the screen's centre: the goals panel under it keeps its distance to the board,
    // which is centred too.
    ui.centerGroup = ui::CreateElement(scene, "CenterGroup", canvas, RectTransform::Stretch());
    ui.holderSkipText = ui::CreateElement(scene, "HolderSkipText", canvas,
                                          RectTransform::Fixed({900.0f, 120.0f}, {0.0f, -600.0f}));

    const scene::ObjectId bar = ui::CreateImage(
        scene, "PowerupBar", canvas,
        RectTransform::Fixed(looks::kPowerupBarSize, {0.0f, looks::kPowerupBarLift}, kBottom),
        Look(looks::kPowerupBar, order));
    ui.bottomUI.push_back(bar);
    for (std::size_t i = 0; i < ui.powerupButtons.size(); ++i) {
        const float x = looks::kPowerupButtonGap * (static_cast<float>(i) - 1.0f);
        const float slot = looks::kPowerupButtonSize - 10.0f;
        ui::CreateImage(scene, "PowerupSlot" + std::to_string(i), bar,
                        RectTransform::Fixed({slot, slot}, {x, 0.0f}),
                        Look(looks::kPowerupSlot, order + 1));
        ui.powerupButtons[i] = BuildPowerupButtonObjects(
            scene, bar, "PowerupButton" + std::to_string(i), {x, 0.0f}, looks::kBoosterSprites[i],
            order + 3, looks::kPowerupButtonSize);
    }

    ui.powerupCanvas = Layer(scene, "PowerupCanvas", canvas);
    ui.powerupImage = ui::CreateImage(scene, "Dim", ui.powerupCanvas, RectTransform::Stretch(),
                                      Look("white", looks::kOverlayOrder));
    scene::Sprite* dim = scene.GetComponent<scene::Sprite>(ui.powerupImage);
    dim->color = {0.0f, 0.0f, 0.0f, 1.0f};
    dim->alpha = 0.0f;
    ui.powerupText = ui::CreateText(scene, "Text", ui.powerupCanvas,
                                    RectTransform::Fixed({1000.0f, 120.0f}, {0.0f, 640.0f}),
                                    TextLook(56.0f, looks::kOverlayOrder + 1));
    scene.GetComponent<scene::Label>(ui.powerupText)->alpha = 0.0f;

    ui.skipCanvas = Layer(scene, "SkipCanvas", canvas);
    ui.skipImage = ui::CreateImage(scene, "Dim", ui.skipCanvas, RectTransform::Stretch(),
                                   Look("white", looks::kOverlayOrder));
    scene.GetComponent<scene::Sprite>(ui.skipImage)->alpha = 0.0f;
    // Dark on a light plate: thin white text was lost over light tiles.
    ui.skipPlate =
        ui::CreateImage(scene, "Plate", ui.holderSkipText, RectTransform::Fixed({460.0f, 112.0f}),
                        Look(looks::kBalancePlate, looks::kOverlayOrder + 1));
    scene.SetActive(ui.skipPlate, false);
    ui.skipText =
        ui::CreateText(scene, "Text", ui.holderSkipText, RectTransform::Stretch(),
                       TextLook(64.0f, looks::kOverlayOrder + 2, std::string(looks::kSkipPrompt)));
    scene.GetComponent<scene::Label>(ui.skipText)->alpha = 0.0f;
    scene.GetComponent<scene::Label>(ui.skipText)->color = looks::kDarkText;

    ui.topCanvas = Layer(scene, "TopCanvas", canvas);
    // Stands in for the coins plate over the end-of-level popups.
    BalancePlate(scene, "Coins", ui.topCanvas, kCoinsRect, looks::kCoinsIcon,
                 looks::kTopCanvasOrder, ui.topCoinsText, false);
    ui::LayoutCanvas(scene, canvas, canvasSize);
    return ui;
}

void PlaceTopCoinsPlate(scene::Scene& scene, const InLevelInterface& ui, Vec2 canvasSize,
                        bool overAShop) {
    const scene::ObjectId plate = scene.Parent(ui.topCoinsText);
    auto* rect = scene.GetComponent<RectTransform>(plate);
    if (rect == nullptr) {
        return;
    }
    RectTransform place = kCoinsRect;
    if (overAShop) {
        place.anchorMin.x = place.anchorMax.x = 1.0f - place.anchorMin.x;
        place.anchoredPosition.x = -place.anchoredPosition.x;
    }
    *rect = place;
    ui::Layout(scene, plate, canvasSize);
}

// Everything scales with the size: at 110 the icon is 90 wide and the amount plate 45. The parts
// use the sorting orders from order - 1 to order + 2, so the caller must keep that range free.
PowerupButtonObjects BuildPowerupButtonObjects(scene::Scene& scene, scene::ObjectId parent,
                                               std::string name, Vec2 position,
                                               std::string_view icon, int order, float size) {
    // Drawn for 220 units; smaller buttons keep the proportions.
    const float unit = size / looks::kPopupPowerupButtonSize;
    PowerupButtonObjects objects;
    objects.root = ui::CreateElement(scene, std::move(name), parent,
                                     RectTransform::Fixed({size, size}, position));
    objects.powerupImage =
        ui::CreateImage(scene, "Icon", objects.root,
                        RectTransform::Fixed({180.0f * unit, 180.0f * unit}), Look(icon, order));
    objects.button = Button(scene, "Button", objects.root, RectTransform::Fixed({size, size}),
                            "white", order - 1);
    // The icon and the amount plate ignore the pointer, so this invisible square of the full size
    // is what takes the press.
    scene.GetComponent<scene::Sprite>(objects.button)->alpha = 0.0f;
    // At full size the plate's centre is 70 right and 70 down, so its edge lies at 115, 5 units
    // past the button's lower right corner.
    objects.buttonImage = ui::CreateImage(
        scene, "Face", objects.button,
        RectTransform::Fixed({90.0f * unit, 90.0f * unit}, {70.0f * unit, -70.0f * unit}),
        Look(looks::kPowerupAmount, order + 1));
    objects.amountText =
        ui::CreateText(scene, "Amount", objects.buttonImage, RectTransform::Stretch(),
                       TextLook(48.0f * unit, order + 2, "0"));
    return objects;
}

// Spreads the shown slots evenly around zero: three get offsets -1, 0 and 1, two get -0.5 and 0.5,
// each times the spacing. Goals beyond the number of slots are ignored, and with zero goals
// nothing moves. Height and depth stay as they were.
void CentreGoalSlots(scene::Scene& scene, const systems::HudObjects& hud, int goals) {
    const int shown = std::min(goals, static_cast<int>(hud.goalSlots.size()));
    for (int i = 0; i < shown; ++i) {
        const scene::ObjectId root = hud.goalSlots[static_cast<std::size_t>(i)].root;
        const scene::Vec3 at = scene.LocalPosition(root);
        const float offset = static_cast<float>(i) - 0.5f * static_cast<float>(shown - 1);
        scene.SetLocalPosition(root, {looks::kGoalSlotSpacing * offset, at.y, at.z});
    }
}

// Call it once for each HUD: positions are set outright, but every call adds another word under
// the moves counter.
void PlaceGoalsHud(scene::Scene& scene, const systems::HudObjects& hud,
                   const InLevelInterface& ui) {
    scene.SetParent(hud.canvas, ui.centerGroup, false);
    // Zero within the centre group, so the panel's height below is measured from the screen's
    // centre.
    scene.SetLocalPosition(hud.canvas, {});
    if (hud.goalSlots.empty()) {
        return;
    }
    // The panel is reached only as the parent of the first goal slot, hence the early return when
    // there are none.
    const scene::ObjectId panel = scene.Parent(hud.goalSlots.front().root);
    scene.SetLocalPosition(panel, {0.0f, looks::kGoalsPanelY, 0.0f});
    scene.SetLocalScale(panel, {looks::kGoalsPanelScale, looks::kGoalsPanelScale, 1.0f});
    // The panel's own units from here. The score sits between the panel and its bar.
    scene.SetLocalPosition(hud.score.root, {0.0f, -190.0f, 0.0f});
    scene.SetLocalPosition(hud.score.scoreText, {0.0f, 62.0f, 0.0f});
    // Narrower than the panel's scale: the counter must stay on the narrowest screen.
    const scene::ObjectId banner = scene.Parent(hud.movesLabel);
    scene.SetLocalPosition(banner, {-345.0f, 0.0f, 0.0f});
    scene.SetLocalScale(banner, {0.76f, 0.76f, 1.0f});
    scene.SetLocalPosition(hud.movesLabel, {0.0f, 16.0f, 0.0f});
    if (const auto* number = scene.GetComponent<scene::Label>(hud.movesLabel)) {
        // The word hangs from the banner, so it moves and shrinks with the number. It sits 104
        // banner units below it, from 16 down to -88.
        const scene::ObjectId word = scene.Create("MovesWord", banner);
        scene.SetLocalPosition(word, {0.0f, -88.0f, 0.0f});
        // A copy of the number's label keeps its look apart from text and size. It is taken before
        // the dark colour is set below, so the word keeps the colour the label has here.
        scene::Label look = *number;
        look.text = std::string(looks::kMovesWord);
        look.size = 36.0f;
        scene.AddComponent(word, look);
    }

    std::vector<scene::ObjectId> darkLabels = {hud.score.scoreText, hud.movesLabel};
    for (const systems::GoalWidgetObjects& slot : hud.goalSlots) {
        darkLabels.push_back(slot.label);
    }
    for (const scene::ObjectId id : darkLabels) {
        // An object without a label is passed over.
        if (auto* label = scene.GetComponent<scene::Label>(id)) {
            label->color = looks::kDarkText;
        }
    }
}

// Reads the rectangle the last layout left, so the element must have been laid out first.
// HeadlessGame::Click turns the result into a screen point.
Vec2 ElementCentre(const scene::Scene& scene, scene::ObjectId element) {
    return ui::WorldRect(scene, element).center;
}

// The offset adds to the present position, so two calls with 10 move the element by 20, and the
// negated offset brings it back. Without a RectTransform nothing happens.
void MoveElement(scene::Scene& scene, scene::ObjectId element, Vec2 offset, Vec2 canvasSize) {
    auto* rect = scene.GetComponent<RectTransform>(element);
    if (rect == nullptr) {
        return;
    }
    rect->anchoredPosition = {rect->anchoredPosition.x + offset.x,
                              rect->anchoredPosition.y + offset.y};
    // Changing the anchored position alone does not move the element; this layout applies it, with
    // the canvas size the tree is laid out for.
    ui::Layout(scene, element, canvasSize);
}

}  // namespace cf::play
