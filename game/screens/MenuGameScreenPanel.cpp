/*
 * Gives one question panel of the menu its own places, colours and state numbers, and leaves the
 * work to the shared menupanel functions. The layout calls place the widgets, the update calls
 * turn places into matrices, and the draw calls read those. The hit tests change nothing: they
 * return a state number for the caller to act on.
 */
#include "game/screens/MenuGameScreenPanel.h"

#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
// The values are matched to the fields of MenuPanelLook by position, so two swapped state numbers
// would still compile.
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
    // The rectangle is the question's picture area; 895 by 81 is squeezed into 600 by 70 on
    // screen.
    menupanel::DrawQuestionPanel(m_widgets, kLook, Rectangle{0, 0, 895, 81}, state, plateBase, dialogPlate, caption,
                                 question, yesLabel, noLabel);
}

void MenuGameScreenPanel::DrawIcons(int state, const ZqTexture* buttonIcon, const ZqTexture* yesIcon,
                      const ZqTexture* noIcon) const {
    menupanel::DrawQuestionIcons(m_widgets, kLook, state, buttonIcon, yesIcon, noIcon);
}

int MenuGameScreenPanel::HitButton(float x, float y) const { return menupanel::HitButton(kLook, x, y); }
int MenuGameScreenPanel::HitDialog(float x, float y) const { return menupanel::HitDialog(kLook, x, y); }
