/*
 * Shows the sound button and, while open, the current volume with a plus and a minus button.
 * Placement and hit tests go to the shared menupanel functions with one constant look record. The
 * panel only reads the volume from Game; HitDialog reports plus or minus, and the caller changes
 * the value, so the new number appears at the next Draw. Numbers are built from digit pictures
 * that lie in a row in memory.
 */
#include "game/screens/MenuSoundPanel.h"

#include <utility>

#include "game/Game.h"
#include "framework/ZqTexture.h"
#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Rectangle;

namespace {
// Matched to MenuPanelLook by position. The button's y range, -38 to 70, stays clear of the reset
// button's 101 to 210, so one click can't hit both.
constexpr MenuPanelLook kLook{
    10.0f, Color{1.0f, 0.3f, 0.4f, 1.0f}, Rectangle{0, 0, 600, 150}, -38.0f, 70.0f,
    MenuPanelState::SoundPressed, MenuPanelState::SoundIdle, MenuPanelState::SoundOpen,
    MenuPanelState::SoundPlus, MenuPanelState::SoundMinus,
    -455.0f, 15.0f, 510, 0.25f, Color{0.0f, 1.0f, 1.0f, 1.0f}};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
// One digit's picture. The volume draws it at half size, 55 by 75, and the dialog buttons at about
// a third, 36 by 50.
constexpr Rectangle kDigitSource{0, 0, 110, 150};
}  // namespace

void MenuSoundPanel::SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* heading,
                                 const ZqTexture* digitBase, const ZqTexture* buttonIcon, const ZqTexture* plusIcon,
                                 const ZqTexture* minusIcon) {
    m_plateBase = plateBase;
    m_caption = caption;
    m_heading = heading;
    // Points to the digit 0, with 1 to 9 directly after it, because the drawing code finds a digit
    // by adding its value to this pointer.
    m_digitBase = digitBase;
    m_buttonIcon = buttonIcon;
    m_plusIcon = plusIcon;
    m_minusIcon = minusIcon;
}

// Null is accepted; the volume number is then left out.
void MenuSoundPanel::SetGame(Game* game) { m_game = game; }

void MenuSoundPanel::Layout() { menupanel::Layout(m_widgets, kLook); }
void MenuSoundPanel::LayoutIcons() { menupanel::LayoutIcons(m_widgets, kLook); }

void MenuSoundPanel::Update(float mouseX, float mouseY, int state) {
    menupanel::Update(m_widgets, kLook, mouseX, mouseY, state);
}

void MenuSoundPanel::UpdateIcons(int state) { menupanel::UpdateIcons(m_widgets, kLook, state); }

void MenuSoundPanel::Draw(int state) const {
    menupanel::DrawButton(m_widgets, kLook, m_plateBase, m_caption);
    if (state != kLook.asking) return;
    menupanel::DrawFrame(kLook);
    menupanel::DrawAt(m_heading, 250, 200, 450, 75, Rectangle{0, 0, 900, 150}, Color{1.0f, 1.0f, 1.0f, 1.0f});
    DrawVolume();

    // Each dialog button reads "10", the step it adds or takes.
    const ZqTexture* dialogPlate = m_plateBase ? m_plateBase + 2 : nullptr;
    const ZqTexture* one = m_digitBase ? m_digitBase + 1 : nullptr;
    // Pointers are paired so that no widget is copied. Each plate is drawn before its digits,
    // which would otherwise be covered.
    for (const auto& [plate, label] : {std::pair{&m_widgets.leftPlate, &m_widgets.leftLabel},
                                       std::pair{&m_widgets.rightPlate, &m_widgets.rightLabel}}) {
        menupanel::DrawDialogPlate(*plate, dialogPlate);
        menupanel::DrawWidgetAt(one, *label, 0, 0, 36, 50, kDigitSource, kYellow);
        menupanel::DrawWidgetAt(m_digitBase, *label, 30, 0, 36, 50, kDigitSource, kYellow);
    }
}

void MenuSoundPanel::DrawVolume() const {
    if (!m_game || !m_digitBase) return;
    const int v = m_game->m_volume;
    const auto digit = [&](int n) { return m_digitBase + n; };
    // Digits are placed from the right, 60 apart. A volume of 70 draws 0 at 320 and 7 at 260; 100
    // draws 0, 0 and then 1 at 200. The value must not be negative, since the remainder would then
    // point before the first digit.
    menupanel::DrawAt(digit(v % 10), 320, 0, 55, 75, kDigitSource, kYellow);
    // Skipped below 10, so 0 appears as a single digit without leading zeros.
    if (v >= 10) menupanel::DrawAt(digit((v / 10) % 10), 260, 0, 55, 75, kDigitSource, kYellow);
    if ((v / 100) % 10 == 1) menupanel::DrawAt(digit(1), 200, 0, 55, 75, kDigitSource, kYellow);
}

void MenuSoundPanel::DrawIcons(int state) const {
    menupanel::DrawButtonIcon(m_widgets, kLook, m_buttonIcon);
    if (state != kLook.asking) return;
    const Color pink{1.0f, 0.3f, 0.4f, 1.0f};
    const Rectangle source{0, 0, 150, 150};
    // The left widget carries plus and the right one minus, matching the order of SoundPlus and
    // SoundMinus in kLook; swapping one without the other would make the icons lie.
    menupanel::DrawWidget(m_plusIcon, m_widgets.leftIcon, 256, 256, source, pink);
    menupanel::DrawWidget(m_minusIcon, m_widgets.rightIcon, 256, 256, source, pink);
}

int MenuSoundPanel::HitButton(float x, float y) const { return menupanel::HitButton(kLook, x, y); }
// A point on neither button gives SoundOpen.
int MenuSoundPanel::HitDialog(float x, float y) const { return menupanel::HitDialog(kLook, x, y); }
