/*
 * Shows a button with three small medals and, while the state is TrophyOpen, a list of three
 * trophies whose captions turn yellow once earned. Layout and LayoutIcons set positions, Update
 * and UpdateIcons turn them into matrices, and Draw and DrawIcons use those matrices, so they have
 * to run in that order. Two trophies are judged afresh at every open Draw, while the rank trophy
 * is judged in HitButton and kept in a flag. The open state is not held here: HitButton returns it
 * and the caller passes it back in.
 */
#include "game/screens/MenuTrophyPanel.h"

#include "framework/ZqShaderManager.h"
#include "game/Game.h"
#include "game/screens/MenuPanelParts.h"
#include "framework/ZqTexture.h"
#include "game/screens/MenuPanelState.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;

namespace {
constexpr Color kEarned{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kNotEarned{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rectangle kMedalSource{0, 0, 256, 256};

// Update's hover growth and HitButton share this area, so the button grows exactly where it can be
// hit.
bool InButton(float x, float y) { return menupanel::Inside(x, y, -521.0f, -142.0f, -178.0f, -69.0f); }

// A MedalWidget carries two positions and is no Widget, so the chosen one is put into a temporary
// Widget for the shared helper.
Matrix ScaleThenTranslate(float k, float x, float y) {
    Widget w;
    w.x = x;
    w.y = y;
    return menupanel::ScaleThenTranslate(w, k);
}

// The size is multiplied by the scale in the matrix: a small medal is 512 * 0.15, about 77 across,
// and an open one 384 * 0.3, about 115.
void DrawMedal(const ZqTexture* medal, const Matrix& world, int size, const Color& colour) {
    Widget w;
    w.world = world;
    menupanel::DrawWidget(medal, w, size, size, kMedalSource, colour);
}
}  // namespace

void MenuTrophyPanel::SetTextures(const ZqTexture* plateBase, const ZqTexture* caption, const ZqTexture* medal,
                                  const ZqTexture* escapeCaption, const ZqTexture* masterCaption,
                                  const ZqTexture* collectorCaption) {
    m_plateBase = plateBase;
    m_caption = caption;
    m_medal = medal;
    m_escapeCaption = escapeCaption;
    m_masterCaption = masterCaption;
    m_collectorCaption = collectorCaption;
}

void MenuTrophyPanel::SetGame(Game* game) { m_game = game; }

void MenuTrophyPanel::Layout() {
    m_plate.x = -330.0f;
    m_plate.y = -130.0f;
    m_captionWidget.x = -300.0f;
    m_captionWidget.y = -130.0f;
    m_row1.x = 250.0f;
    m_row1.y = 200.0f;
    m_row2.x = 250.0f;
    m_row2.y = 0.0f;
    m_row3.x = 250.0f;
    m_row3.y = -200.0f;
}

void MenuTrophyPanel::LayoutIcons() {
    m_red.x = -440.0f;
    m_red.y = -140.0f;
    m_green.x = -455.0f;
    m_green.y = -115.0f;
    m_blue.x = -470.0f;
    m_blue.y = -140.0f;
}

// A hit judges the ranks once, so a record that changes while the list is open shows in this
// trophy only after the next hit. A miss returns TrophyClosed and leaves the flag as it was.
int MenuTrophyPanel::HitButton(float x, float y) {
    if (!InButton(x, y)) return MenuPanelState::TrophyClosed;
    m_masterZelrin = false;
    if (m_game) {
        const auto& ranks = m_game->m_saveSlots[0].record.ranks;
        // One letter other than 'S' is enough to fail: SSSSSSA gives false, and so does an 'X' for
        // a stage not cleared yet.
        m_masterZelrin = true;
        for (char r : ranks) {
            if (r != 'S') {
                m_masterZelrin = false;
                break;
            }
        }
    }
    return MenuPanelState::TrophyOpen;
}

bool MenuTrophyPanel::EscapeEarned() const { return m_game && m_game->m_saveSlots[0].record.allCleared != 0; }

// Without a game the answer is false; 19 items are too few and 20 are enough.
bool MenuTrophyPanel::CollectorEarned() const { return m_game && m_game->m_saveSlots[0].record.itemCount >= 20; }

void MenuTrophyPanel::Update(float mouseX, float mouseY, int state) {
    m_plate.world = InButton(mouseX, mouseY) ? menupanel::ScaleThenTranslate(m_plate, 1.25f)
                                             : menupanel::Translate(m_plate);
    m_captionWidget.world = menupanel::Translate(m_captionWidget);
    // Draw uses the row matrices only in this same state, so an Update with TrophyOpen has to come
    // before the first open Draw.
    if (state != MenuPanelState::TrophyOpen) return;
    m_row1.world = menupanel::Translate(m_row1);
    m_row2.world = menupanel::Translate(m_row2);
    m_row3.world = menupanel::Translate(m_row3);
}

void MenuTrophyPanel::UpdateIcons(int state) {
    for (MedalWidget* m : {&m_red, &m_green, &m_blue}) m->world = ScaleThenTranslate(0.15f, m->x, m->y);
    if (state != MenuPanelState::TrophyOpen) return;
    // The heights 200, 0 and -200 repeat those of the three rows in Layout, which puts red beside
    // the first row, green beside the second and blue beside the third. Move both together.
    m_red.openX = 75.0f;
    m_red.openY = 200.0f;
    m_green.openX = 75.0f;
    m_green.openY = 0.0f;
    m_blue.openX = 75.0f;
    m_blue.openY = -200.0f;
    for (MedalWidget* m : {&m_red, &m_green, &m_blue}) m->openWorld = ScaleThenTranslate(0.3f, m->openX, m->openY);
}

void MenuTrophyPanel::Draw(int state) const {
    menupanel::DrawWidget(m_plateBase, m_plate, 400, 360, Rectangle{0, 0, 400, 360}, Color{1.0f, 0.5f, 1.0f, 1.0f});
    menupanel::DrawWidget(m_caption, m_captionWidget, 200, 50, Rectangle{0, 0, 750, 150}, kEarned);
    if (state != MenuPanelState::TrophyOpen) return;

    const Color frame{1.0f, 0.5f, 0.5f, 1.0f};
    ZqShaderManager::GetInstance().m_spriteShader.DrawBox(260, 0, 330, 320, &frame, false);

    // The row picture is the plate four slots on.
    const ZqTexture* rowPicture = m_plateBase ? m_plateBase + 4 : nullptr;
    struct Row {
        const Widget* widget;
        const ZqTexture* caption;
        int x, width, sourceWidth;
        bool earned;
    };
    const Row rows[] = {
        {&m_row1, m_escapeCaption, 0, 200, 600, EscapeEarned()},
        {&m_row2, m_masterCaption, 35, 350, 1050, m_masterZelrin},
        {&m_row3, m_collectorCaption, 55, 385, 1350, CollectorEarned()},
    };
    for (const Row& row : rows) {
        menupanel::DrawWidget(rowPicture, *row.widget, 600, 500, Rectangle{0, 0, 400, 300},
                              Color{0.0f, 1.0f, 1.0f, 1.0f});
        menupanel::DrawWidgetAt(row.caption, *row.widget, row.x, 0, row.width, 50,
                                Rectangle{0, 0, row.sourceWidth, 150}, row.earned ? kEarned : kNotEarned);
    }
}

void MenuTrophyPanel::DrawIcons(int state) const {
    // Green first, so red and blue lie over it.
    DrawMedal(m_medal, m_green.world, 512, kGreen);
    DrawMedal(m_medal, m_red.world, 512, kRed);
    DrawMedal(m_medal, m_blue.world, 512, kBlue);
    if (state != MenuPanelState::TrophyOpen) return;
    // The open medals stand 200 apart and are about 115 across, so they do not overlap and their
    // order is free.
    DrawMedal(m_medal, m_red.openWorld, 384, kRed);
    DrawMedal(m_medal, m_green.openWorld, 384, kGreen);
    DrawMedal(m_medal, m_blue.openWorld, 384, kBlue);
}
