#include "game/screens/MenuGameScreenPanel.h"

#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
constexpr MenuPanelLook kLook{
    280.0f, Color{1.0f, 1.0f, 1.0f, 1.0f}, Rectangle{0, 0, 450, 150}, 231.0f, 328.0f,
    MenuPanelState::GameScreenAsking, MenuPanelState::GameScreenIdle, MenuPanelState::GameScreenAsking,
    MenuPanelState::GameScreenYes, MenuPanelState::GameScreenNo,
    -450.0f, 285.0f, 510, 0.25f, Color{0.0f, 0.0f, 1.0f, 1.0f}};
}  // namespace

void MenuGameScreenPanel::Layout() { menupanel::Layout(m_widgets, kLook); }
void MenuGameScreenPanel::LayoutIcons() { menupanel::LayoutIcons(m_widgets, kLook); }

void MenuGameScreenPanel::Update(float mouseX, float mouseY, int state) {
    menupanel::Update(m_widgets, kLook, mouseX, mouseY, state);
}

void MenuGameScreenPanel::UpdateIcons(int state) { menupanel::UpdateIcons(m_widgets, kLook, state); }

void MenuGameScreenPanel::Draw(int state, const ZqTexture* plateBase, const ZqTexture* dialogPlate, const ZqTexture* caption,
                 const ZqTexture* question, const ZqTexture* yesLabel, const ZqTexture* noLabel) const {
    menupanel::DrawButton(m_widgets, kLook, plateBase, caption);
    if (state != kLook.asking) return;
    menupanel::DrawFrame(kLook);
    menupanel::DrawWidget(question, m_widgets.question, 600, 70, Rectangle{0, 0, 895, 81}, Color{1, 1, 1, 1});
    menupanel::DrawYesNoButtons(m_widgets, dialogPlate, yesLabel, noLabel);
}

void MenuGameScreenPanel::DrawIcons(int state, const ZqTexture* buttonIcon, const ZqTexture* yesIcon,
                      const ZqTexture* noIcon) const {
    menupanel::DrawButtonIcon(m_widgets, kLook, buttonIcon);
    if (state != kLook.asking) return;
    const Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
    menupanel::DrawWidget(yesIcon, m_widgets.leftIcon, 256, 256, Rectangle{0, 0, 256, 256}, cyan);
    menupanel::DrawWidget(noIcon, m_widgets.rightIcon, 256, 256, Rectangle{0, 0, 256, 256}, cyan);
}

int MenuGameScreenPanel::HitButton(float x, float y) const { return menupanel::HitButton(kLook, x, y); }
int MenuGameScreenPanel::HitDialog(float x, float y) const { return menupanel::HitDialog(kLook, x, y); }
