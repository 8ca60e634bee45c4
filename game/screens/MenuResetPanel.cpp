/*
 * Shows the reset button and, in its asking state, a two-line question with Yes and No. Placement
 * and hit tests go to the shared menupanel functions together with one constant look record, so
 * what is added here is the numbers, the pictures and the question itself. The caller holds the
 * state: HitButton and HitDialog return the next one without storing it, and the drawing methods
 * take it as an argument.
 */
#include "game/screens/MenuResetPanel.h"

#include "framework/ZqTexture.h"
#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
// The values are matched to MenuPanelLook by position, so a field moved there shifts them here.
// The point (-300, 150) is inside the button and gives ResetPressed; (-300, 210) lies on its edge
// and gives ResetIdle.
constexpr MenuPanelLook kLook{
    150.0f, Color{0.5f, 1.0f, 0.5f, 1.0f}, Rectangle{0, 0, 600, 150}, 101.0f, 210.0f,
    MenuPanelState::ResetPressed, MenuPanelState::ResetIdle, MenuPanelState::ResetAsking,
    MenuPanelState::ResetYes, MenuPanelState::ResetNo,
    -450.0f, 155.0f, 510, 0.25f, Color{1.0f, 1.0f, 0.0f, 1.0f}};
}  // namespace

void MenuResetPanel::SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* buttonIcon,
                                 const ZqTexture* questionLine1, const ZqTexture* questionLine2,
                                 const ZqTexture* yesLabel, const ZqTexture* noLabel, const ZqTexture* yesIcon,
                                 const ZqTexture* noIcon) {
    m_plateBase = plateBase;
    m_caption = caption;
    m_buttonIcon = buttonIcon;
    m_questionLine1 = questionLine1;
    m_questionLine2 = questionLine2;
    m_yesLabel = yesLabel;
    m_noLabel = noLabel;
    m_yesIcon = yesIcon;
    m_noIcon = noIcon;
}

void MenuResetPanel::Layout() { menupanel::Layout(m_widgets, kLook); }
void MenuResetPanel::LayoutIcons() { menupanel::LayoutIcons(m_widgets, kLook); }

void MenuResetPanel::Update(float mouseX, float mouseY, int state) {
    menupanel::Update(m_widgets, kLook, mouseX, mouseY, state);
}

void MenuResetPanel::UpdateIcons(int state) { menupanel::UpdateIcons(m_widgets, kLook, state); }

void MenuResetPanel::Draw(int state) const {
    menupanel::DrawButton(m_widgets, kLook, m_plateBase, m_caption);
    // ResetYes and ResetNo also leave here, so the dialog disappears as soon as an answer is
    // taken.
    if (state != kLook.asking) return;
    menupanel::DrawFrame(kLook);
    const Rectangle line{0, 0, 1440, 131};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Both lines shrink to 0.4 of their source, 1440 to 576 and 131 to 52. Being 70 apart in y,
    // they keep a gap of 18.
    menupanel::DrawAt(m_questionLine1, 260, 200, 576, 52, line, white);
    menupanel::DrawAt(m_questionLine2, 260, 130, 576, 52, line, white);
    // The dialog plate is the picture two slots after the plate.
    const ZqTexture* dialogPlate = m_plateBase ? m_plateBase + 2 : nullptr;
    menupanel::DrawYesNoButtons(m_widgets, dialogPlate, m_yesLabel, m_noLabel);
}

void MenuResetPanel::DrawIcons(int state) const {
    menupanel::DrawButtonIcon(m_widgets, kLook, m_buttonIcon);
    if (state != kLook.asking) return;
    const Color green{0.5f, 1.0f, 0.5f, 1.0f};
    const Rectangle source{0, 0, 255, 255};
    // The Yes icon sits 10 of its own pixels (2 on screen) below its widget.
    menupanel::DrawWidgetAt(m_yesIcon, m_widgets.leftIcon, 0, -10, 255, 255, source, green);
    menupanel::DrawWidget(m_noIcon, m_widgets.rightIcon, 255, 255, source, green);
}

int MenuResetPanel::HitButton(float x, float y) const { return menupanel::HitButton(kLook, x, y); }
// A point on neither answer returns ResetAsking, so the caller can store the result directly and
// the question stays open.
int MenuResetPanel::HitDialog(float x, float y) const { return menupanel::HitDialog(kLook, x, y); }
