#pragma once
// What the menu's button-and-dialog panels share: the boxes, the matrices and
// the drawing of one widget. Each panel brings its own numbers (MenuPanelLook).
#include "game/screens/Widget.h"
#include "platform/SimpleMath.h"

class ZqTexture;

struct MenuPanelLook {
    float panelY;                  // plate and caption
    DirectX::SimpleMath::Color plateColour;
    DirectX::SimpleMath::Rectangle captionSource;
    float buttonBottom, buttonTop;  // the button box's y range (strict)
    int hit, miss;                  // HitButton's results
    int asking;                     // the state in which the dialog shows
    int left, right;                // HitDialog's results; "neither" is asking
    float iconX, iconY;             // the button icon
    int iconSize;
    float iconScale;
    DirectX::SimpleMath::Color frameColour;
};

// The ten widgets of a panel, in the order they are listed for the panels.
// The reset and sound panels have no question widget and leave it unused.
struct MenuPanelWidgets {
    Widget plate;
    Widget leftPlate;
    Widget rightPlate;
    Widget buttonIcon;
    Widget leftIcon;
    Widget rightIcon;
    Widget caption;
    Widget question;
    Widget leftLabel;
    Widget rightLabel;
};

namespace menupanel {

// Strict on every side: a point on an edge is outside.
inline bool Inside(float x, float y, float left, float right, float bottom, float top) {
    return left < x && x < right && bottom < y && y < top;
}
inline bool InButton(const MenuPanelLook& look, float x, float y) {
    return Inside(x, y, -521.0f, -142.0f, look.buttonBottom, look.buttonTop);
}
inline bool InLeftDialog(float x, float y) { return Inside(x, y, -10.0f, 229.0f, -155.0f, -75.0f); }
inline bool InRightDialog(float x, float y) { return Inside(x, y, 279.0f, 518.0f, -155.0f, -75.0f); }

DirectX::SimpleMath::Matrix Translate(const Widget& w);
// Scale about the widget's own centre, then move it there.
DirectX::SimpleMath::Matrix ScaleThenTranslate(const Widget& w, float k);

// The picture under the widget's matrix, centred on the widget.
void DrawWidget(const ZqTexture* texture, const Widget& w, int width, int height,
                const DirectX::SimpleMath::Rectangle& source, const DirectX::SimpleMath::Color& colour);
// The same, at (x, y) in the widget's own coordinates.
void DrawWidgetAt(const ZqTexture* texture, const Widget& w, int x, int y, int width, int height,
                  const DirectX::SimpleMath::Rectangle& source, const DirectX::SimpleMath::Color& colour);
// A picture at (x, y) of the identity world.
void DrawAt(const ZqTexture* texture, int x, int y, int width, int height,
            const DirectX::SimpleMath::Rectangle& source, const DirectX::SimpleMath::Color& colour);

void Layout(MenuPanelWidgets& w, const MenuPanelLook& look);
void LayoutIcons(MenuPanelWidgets& w, const MenuPanelLook& look);
void Update(MenuPanelWidgets& w, const MenuPanelLook& look, float mouseX, float mouseY, int state);
void UpdateIcons(MenuPanelWidgets& w, const MenuPanelLook& look, int state);
int HitButton(const MenuPanelLook& look, float x, float y);
int HitDialog(const MenuPanelLook& look, float x, float y);

// The plate and the caption, every state.
void DrawButton(const MenuPanelWidgets& w, const MenuPanelLook& look, const ZqTexture* plate, const ZqTexture* caption);
// The dialog's outline frame.
void DrawFrame(const MenuPanelLook& look);
// The two dialog plates, each followed by its Yes / No label.
void DrawYesNoButtons(const MenuPanelWidgets& w, const ZqTexture* dialogPlate, const ZqTexture* yes, const ZqTexture* no);
void DrawDialogPlate(const Widget& plate, const ZqTexture* dialogPlate);
void DrawButtonIcon(const MenuPanelWidgets& w, const MenuPanelLook& look, const ZqTexture* icon);

// The game-screen and title-screen panels: a one-line question with Yes and No.
void DrawQuestionPanel(const MenuPanelWidgets& w, const MenuPanelLook& look,
                       const DirectX::SimpleMath::Rectangle& questionSource, int state, const ZqTexture* plateBase,
                       const ZqTexture* dialogPlate, const ZqTexture* caption, const ZqTexture* question,
                       const ZqTexture* yesLabel, const ZqTexture* noLabel);
void DrawQuestionIcons(const MenuPanelWidgets& w, const MenuPanelLook& look, int state, const ZqTexture* buttonIcon,
                       const ZqTexture* yesIcon, const ZqTexture* noIcon);

}  // namespace menupanel
