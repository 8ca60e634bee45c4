/*
 * Holds the shared behaviour of the menu's question panels: a button that is always shown and a
 * two-button dialog that appears only while the state equals look.asking. The caller's
 * MenuPanelWidgets keeps places and matrices, and MenuPanelLook supplies what differs between
 * panels. The order is layout, update, draw, since drawing uses the matrices made by the last
 * update. Update and draw must get the same state, because both skip the dialog in any other.
 */
#include "game/screens/MenuPanelParts.h"

#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace menupanel {

namespace {
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

Matrix Translate(const Widget& w) {
    Matrix m;
    MakeTransform(&m, 3, 1.0f, 1.0f, 1.0f, 0.0f, w.x, w.y);
    return m;
}

// The factor applies to width and height alike, so the picture keeps its proportions.
Matrix ScaleThenTranslate(const Widget& w, float k) {
    Matrix m;
    MakeTransform(&m, 5, k, k, 1.0f, 0.0f, w.x, w.y);
    return m;
}

void DrawWidget(const ZqTexture* texture, const Widget& w, int width, int height, const Rectangle& source,
                const Color& colour) {
    // Drawn at 0, 0 because the widget's matrix already carries its place.
    DrawWidgetAt(texture, w, 0, 0, width, height, source, colour);
}

void DrawWidgetAt(const ZqTexture* texture, const Widget& w, int x, int y, int width, int height,
                  const Rectangle& source, const Color& colour) {
    // The scope needs a name: it then lasts to the end of the function and covers the draw, while
    // an unnamed temporary would end on this line.
    SpriteTransformScope scope(w.world);
    const Vector2 pivot{0.5f, 0.5f};
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, x, y, width, height, &source, &colour, &pivot);
}

// Sets no matrix of its own, so the coordinates are taken under whatever transform is in force.
void DrawAt(const ZqTexture* texture, int x, int y, int width, int height, const Rectangle& source,
            const Color& colour) {
    const Vector2 pivot{0.5f, 0.5f};
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, x, y, width, height, &source, &colour, &pivot);
}

// Plate and caption follow the look's height, but the dialog has the same place in every panel.
// InLeftDialog and InRightDialog get only the mouse point, not these widgets, so moving a dialog
// plate here does not move its click area.
void Layout(MenuPanelWidgets& w, const MenuPanelLook& look) {
    w.plate.x = -330.0f;
    w.plate.y = look.panelY;
    w.caption.x = -300.0f;
    w.caption.y = look.panelY;
    w.question.x = 260.0f;
    w.question.y = 180.0f;
    w.leftPlate.x = 110.0f;
    w.leftPlate.y = -120.0f;
    w.rightPlate.x = 400.0f;
    w.rightPlate.y = -120.0f;
    w.leftLabel.x = 130.0f;
    w.leftLabel.y = -120.0f;
    w.rightLabel.x = 430.0f;
    w.rightLabel.y = -120.0f;
}

void LayoutIcons(MenuPanelWidgets& w, const MenuPanelLook& look) {
    w.buttonIcon.x = look.iconX;
    w.buttonIcon.y = look.iconY;
    w.leftIcon.x = 40.0f;
    w.leftIcon.y = -115.0f;
    w.rightIcon.x = 330.0f;
    w.rightIcon.y = -115.0f;
}

void Update(MenuPanelWidgets& w, const MenuPanelLook& look, float mouseX, float mouseY, int state) {
    // Under the mouse only the plate grows, by a quarter; the caption keeps its size. The matrix
    // is rebuilt on every call, so the plate shrinks back as soon as the mouse leaves.
    w.plate.world = InButton(look, mouseX, mouseY) ? ScaleThenTranslate(w.plate, 1.25f) : Translate(w.plate);
    w.caption.world = Translate(w.caption);
    // The dialog's matrices are left as they were, which does no harm because DrawQuestionPanel
    // returns on the same test.
    if (state != look.asking) return;
    w.question.world = Translate(w.question);
    w.leftPlate.world = InLeftDialog(mouseX, mouseY) ? ScaleThenTranslate(w.leftPlate, 1.1f) : Translate(w.leftPlate);
    w.leftLabel.world = Translate(w.leftLabel);
    w.rightPlate.world =
        InRightDialog(mouseX, mouseY) ? ScaleThenTranslate(w.rightPlate, 1.1f) : Translate(w.rightPlate);
    w.rightLabel.world = Translate(w.rightLabel);
}

void UpdateIcons(MenuPanelWidgets& w, const MenuPanelLook& look, int state) {
    w.buttonIcon.world = ScaleThenTranslate(w.buttonIcon, look.iconScale);
    if (state != look.asking) return;
    // The 256 pixel icons come out at about 51 pixels.
    w.leftIcon.world = ScaleThenTranslate(w.leftIcon, 0.2f);
    w.rightIcon.world = ScaleThenTranslate(w.rightIcon, 0.2f);
}

int HitButton(const MenuPanelLook& look, float x, float y) { return InButton(look, x, y) ? look.hit : look.miss; }

// The left button is tested first. A click beside both returns asking, so the dialog stays open
// until one is chosen.
int HitDialog(const MenuPanelLook& look, float x, float y) {
    if (InLeftDialog(x, y)) return look.left;
    if (InRightDialog(x, y)) return look.right;
    return look.asking;
}

void DrawButton(const MenuPanelWidgets& w, const MenuPanelLook& look, const ZqTexture* plate,
                const ZqTexture* caption) {
    // The plate goes first, so the caption lies on top of it.
    DrawWidget(plate, w.plate, 400, 360, Rectangle{0, 0, 400, 360}, look.plateColour);
    DrawWidget(caption, w.caption, 200, 50, look.captionSource, kYellow);
}

void DrawFrame(const MenuPanelLook& look) {
    ZqShaderManager::GetInstance().m_spriteShader.DrawBox(260, 0, 330, 320, &look.frameColour, false);
}

void DrawDialogPlate(const Widget& plate, const ZqTexture* dialogPlate) {
    DrawWidget(dialogPlate, plate, 250, 260, Rectangle{0, 0, 250, 260}, kCyan);
}

void DrawYesNoButtons(const MenuPanelWidgets& w, const ZqTexture* dialogPlate, const ZqTexture* yes,
                      const ZqTexture* no) {
    DrawDialogPlate(w.leftPlate, dialogPlate);
    // The Yes picture, 300 by 150, shrinks evenly to a third. The No picture below is 450 wide for
    // the same 100, so it is pressed together more in width than in height.
    DrawWidget(yes, w.leftLabel, 100, 50, Rectangle{0, 0, 300, 150}, kYellow);
    DrawDialogPlate(w.rightPlate, dialogPlate);
    DrawWidget(no, w.rightLabel, 100, 50, Rectangle{0, 0, 450, 150}, kYellow);
}

void DrawButtonIcon(const MenuPanelWidgets& w, const MenuPanelLook& look, const ZqTexture* icon) {
    DrawWidget(icon, w.buttonIcon, look.iconSize, look.iconSize, Rectangle{0, 0, 255, 255}, kYellow);
}

void DrawQuestionPanel(const MenuPanelWidgets& w, const MenuPanelLook& look, const Rectangle& questionSource,
                       int state, const ZqTexture* plateBase, const ZqTexture* dialogPlate, const ZqTexture* caption,
                       const ZqTexture* question, const ZqTexture* yesLabel, const ZqTexture* noLabel) {
    DrawButton(w, look, plateBase, caption);
    if (state != look.asking) return;
    // Frame, question and buttons come after the state test, so an idle panel draws just its
    // button.
    DrawFrame(look);
    DrawWidget(question, w.question, 600, 70, questionSource, Color{1.0f, 1.0f, 1.0f, 1.0f});
    DrawYesNoButtons(w, dialogPlate, yesLabel, noLabel);
}

void DrawQuestionIcons(const MenuPanelWidgets& w, const MenuPanelLook& look, int state, const ZqTexture* buttonIcon,
                       const ZqTexture* yesIcon, const ZqTexture* noIcon) {
    DrawButtonIcon(w, look, buttonIcon);
    if (state != look.asking) return;
    // Icons are drawn by a call separate from the plates; the caller must make it after
    // DrawQuestionPanel for them to lie on top.
    DrawWidget(yesIcon, w.leftIcon, 256, 256, Rectangle{0, 0, 256, 256}, kCyan);
    DrawWidget(noIcon, w.rightIcon, 256, 256, Rectangle{0, 0, 256, 256}, kCyan);
}

}  // namespace menupanel
