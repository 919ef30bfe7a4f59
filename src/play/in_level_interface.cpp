#include "play/in_level_interface.h"

#include <string>

#include "platform/scene/components.h"
#include "ui/elements.h"

namespace cf::play {
namespace {

using ui::RectTransform;
using ui::Vec2;
namespace looks = in_level_looks;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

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

    ui.topUI = ui::CreateImage(scene, "TopUI", canvas,
                               RectTransform::Fixed({1280.0f, 160.0f}, {0.0f, -80.0f}, kTop),
                               Look(looks::kTopBar, order));
    ui.levelText =
        ui::CreateText(scene, "LevelText", ui.topUI, RectTransform::Fixed({400.0f, 80.0f}),
                       TextLook(60.0f, order + 1));
    ui.settingsButton = Button(scene, "SettingsButton", ui.topUI,
                               RectTransform::Fixed({120.0f, 120.0f}, {470.0f, 0.0f}),
                               looks::kSettingsButton, order + 1);
    // The moves banner holds the top left corner; lives share the top row with the settings.
    ui.livesButton = Button(scene, "LivesButton", ui.topUI,
                            RectTransform::Fixed({220.0f, 100.0f}, {300.0f, 0.0f}),
                            looks::kLivesButton, order + 1);
    ui.livesText = ui::CreateText(scene, "Amount", ui.livesButton, RectTransform::Stretch(),
                                  TextLook(48.0f, order + 2, "0"));
    ui.coinsButton = Button(scene, "CoinsButton", canvas,
                            RectTransform::Fixed({260.0f, 100.0f}, {400.0f, -220.0f}, kTop),
                            looks::kCoinsButton, order + 1);
    ui.coinsText = ui::CreateText(scene, "Amount", ui.coinsButton, RectTransform::Stretch(),
                                  TextLook(48.0f, order + 2, "0"));

    ui.centerGroup = ui::CreateElement(scene, "CenterGroup", canvas, RectTransform::Stretch());
    ui.holderSkipText = ui::CreateElement(scene, "HolderSkipText", canvas,
                                          RectTransform::Fixed({900.0f, 120.0f}, {0.0f, -600.0f}));

    const scene::ObjectId bar =
        ui::CreateImage(scene, "PowerupBar", canvas,
                        RectTransform::Fixed({1100.0f, 260.0f}, {0.0f, 160.0f}, kBottom),
                        Look(looks::kPowerupBar, order));
    ui.bottomUI.push_back(bar);
    for (std::size_t i = 0; i < ui.powerupButtons.size(); ++i) {
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        ui.powerupButtons[i] =
            BuildPowerupButtonObjects(scene, bar, "PowerupButton" + std::to_string(i), {x, 0.0f},
                                      looks::kBoosterSprites[i], order + 1);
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
    ui.skipText =
        ui::CreateText(scene, "Text", ui.holderSkipText, RectTransform::Stretch(),
                       TextLook(56.0f, looks::kOverlayOrder + 1, std::string(looks::kSkipPrompt)));
    scene.GetComponent<scene::Label>(ui.skipText)->alpha = 0.0f;

    ui.topCanvas = Layer(scene, "TopCanvas", canvas);
    const scene::ObjectId topCoins =
        ui::CreateImage(scene, "Coins", ui.topCanvas,
                        RectTransform::Fixed({260.0f, 100.0f}, {460.0f, -220.0f}, kTop),
                        Look(looks::kCoinsButton, looks::kTopCanvasOrder));
    ui.topCoinsText = ui::CreateText(scene, "Amount", topCoins, RectTransform::Stretch(),
                                     TextLook(48.0f, looks::kTopCanvasOrder + 1, "0"));
    ui::LayoutCanvas(scene, canvas, canvasSize);
    return ui;
}

PowerupButtonObjects BuildPowerupButtonObjects(scene::Scene& scene, scene::ObjectId parent,
                                               std::string name, Vec2 position,
                                               std::string_view icon, int order) {
    PowerupButtonObjects objects;
    objects.root = ui::CreateElement(scene, std::move(name), parent,
                                     RectTransform::Fixed({220.0f, 220.0f}, position));
    objects.powerupImage = ui::CreateImage(
        scene, "Icon", objects.root, RectTransform::Fixed({180.0f, 180.0f}), Look(icon, order));
    objects.button = Button(scene, "Button", objects.root, RectTransform::Fixed({220.0f, 220.0f}),
                            "white", order - 1);
    scene.GetComponent<scene::Sprite>(objects.button)->alpha = 0.0f;
    objects.buttonImage = ui::CreateImage(scene, "Face", objects.button,
                                          RectTransform::Fixed({90.0f, 90.0f}, {75.0f, -75.0f}),
                                          Look(looks::kPowerupAmount, order + 1));
    objects.amountText = ui::CreateText(scene, "Amount", objects.buttonImage,
                                        RectTransform::Stretch(), TextLook(48.0f, order + 2, "0"));
    return objects;
}

Vec2 ElementCentre(const scene::Scene& scene, scene::ObjectId element) {
    return ui::WorldRect(scene, element).center;
}

void MoveElement(scene::Scene& scene, scene::ObjectId element, Vec2 offset, Vec2 canvasSize) {
    auto* rect = scene.GetComponent<RectTransform>(element);
    if (rect == nullptr) {
        return;
    }
    rect->anchoredPosition = {rect->anchoredPosition.x + offset.x,
                              rect->anchoredPosition.y + offset.y};
    ui::Layout(scene, element, canvasSize);
}

}  // namespace cf::play
