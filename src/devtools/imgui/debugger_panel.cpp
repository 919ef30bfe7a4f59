#include "devtools/imgui/debugger_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace cf::devtools {
namespace {

constexpr ImGuiWindowFlags kButtonWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground;
constexpr const char* kConfirmDelete = "Delete all saved data?";

// A text field with its operation's button on one line.
bool FieldWithButton(const char* label, std::string& text, const char* button) {
    ImGui::PushID(label);
    ImGui::SetNextItemWidth(110.0f);
    ImGui::InputText(label, &text, ImGuiInputTextFlags_CharsDecimal);
    ImGui::SameLine();
    const bool pressed = ImGui::Button(button);
    ImGui::PopID();
    return pressed;
}

}  // namespace

DebuggerPanel::DebuggerPanel(DebuggerTool& tool, TimeScale& timeScale)
    : tool_(tool), timeScale_(timeScale) {}

void DebuggerPanel::ToggleShown() {
    button_.TogglePanel();
}

void DebuggerPanel::Draw() {
    DrawButton();
    if (button_.PanelShown()) {
        if (!wasShown_) {
            Shown();
        }
        DrawPanel();
    }
    wasShown_ = button_.PanelShown();
}

void DebuggerPanel::Shown() {
    tool_.Start();
}

void DebuggerPanel::DrawButton() {
    ImGui::SetNextWindowPos(ImVec2(button_.x, button_.y));
    ImGui::Begin("##debugger_button", nullptr, kButtonWindow);
    ImGui::Button("DEV");
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    if (ImGui::IsItemActivated()) {
        button_.Press(mouse.x, mouse.y);
    } else if (ImGui::IsItemActive()) {
        button_.Move(mouse.x, mouse.y);
    }
    if (ImGui::IsItemDeactivated()) {
        button_.Release();
    }
    ImGui::End();
}

void DebuggerPanel::DrawPanel() {
    ImGui::SetNextWindowPos(ImVec2(button_.x, button_.y + 34.0f), ImGuiCond_Appearing);
    bool open = true;
    if (!ImGui::Begin("Developer panel", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::End();
        return;
    }
    if (FieldWithButton("next level", tool_.levelField, "Set level")) {
        tool_.SetLevel();
    }
    if (FieldWithButton("coins", tool_.coinField, "Set coins")) {
        tool_.SetCoin();
    }
    if (FieldWithButton("stars", tool_.starField, "Set stars")) {
        tool_.SetStar();
    }
    if (FieldWithButton("cake (1-20)", tool_.cakeField, "Set cake")) {
        tool_.SetCurrentCake();
    }
    if (ImGui::Button("Ingredients: 99 each")) {
        tool_.SetElements();
    }
    ImGui::SameLine();
    if (ImGui::Button("Reset lives")) {
        tool_.ResetLives();
    }
    bool tutorials = tool_.tutorialToggle;
    if (ImGui::Checkbox("Tutorials", &tutorials)) {
        tool_.SetTutorial(tutorials);
    }
    ImGui::SetNextItemWidth(200.0f);
    ImGui::SliderFloat("time scale", &timeScale_.timeScale, 0.0f, 4.0f, "%.2f");
    ImGui::Separator();
    if (ImGui::Button("Delete all saved data...")) {
        ImGui::OpenPopup(kConfirmDelete);
    }
    if (ImGui::BeginPopupModal(kConfirmDelete, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(
            "Preferences and the village and cake progress go back to a new\n"
            "player's. This cannot be undone.");
        if (ImGui::Button("Delete")) {
            tool_.DeleteAllPreferences();
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Keep")) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    ImGui::End();
    if (!open) {
        button_.SetPanelShown(false);
    }
}

}  // namespace cf::devtools
