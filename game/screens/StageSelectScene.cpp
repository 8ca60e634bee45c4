/*
 * Places the buttons on entry, then turns the cursor into hover matrices and clicks in each
 * update, and draws from the state this leaves. Enter comes after SetTextures, because it hands
 * two textures to the particles, and before Update, which reads the button positions it sets.
 * Cursor, buttons and sprites share coordinates centred on the screen, with y growing upwards. The
 * scroll and the open panel link the two halves: clicks change them and Draw reads them to decide
 * what shows. Draw also advances the hazard previews and the glowing letter, so their speed
 * follows the number of draws.
 */
#include "game/screens/StageSelectScene.h"

#include <algorithm>

#include "framework/HelperBundle.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "game/Application.h"
#include "game/Game.h"
#include "platform/CRT.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

constexpr Vector2 kPivot(0.5f, 0.5f);
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kNone(0.0f, 0.0f, 0.0f, 0.0f);
constexpr Color kPlateCyan(0.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kCaptionYellow(1.0f, 1.0f, 0.0f, 1.0f);

// The column: stage i stands at (-380, 250 - 150 i) before scrolling.
constexpr float kColumnX = -380.0f;
constexpr float kFirstStageY = 250.0f;
constexpr float kStageSpacing = 150.0f;
// The size a stage button is hit at. Its plate is drawn at 400 by 360 whatever these say, so
// changing them moves only the clickable edge.
constexpr float kStageWidth = 370.0f;
constexpr float kStageHeight = 115.0f;
// Buttons are drawn a little below the centre they are hit at.
constexpr float kDrawDrop = 5.0f;
constexpr float kScrollStep = 10.0f;

// The window the column shows through.
constexpr float kWindowX = -380.0f;
constexpr float kWindowY = 100.0f;
// Half sizes, so the window spans x -580 to -180 and y -110 to 310. Unscrolled, the stages at 250,
// 100 and -50 show and the one at -200 does not.
constexpr int kWindowHalfWidth = 200;
constexpr int kWindowHalfHeight = 210;

ZqSpriteShader& Sprite() { return ZqShaderManager::GetInstance().m_spriteShader; }

// The identity matrix is only a start value: the hover methods rebuild it in Update, so an Update
// has to run before the first Draw or the button would be drawn at the screen centre.
void Place(ButtonWidget& button, float x, float y, float width, float height)
{
    button.x = x;
    button.y = y;
    button.width = width;
    button.height = height;
    button.world = Matrix();
}

// Stands in for a plain translation when the cursor is on a button: same position, larger picture.
Matrix Scaled(float scale, float x, float y)
{
    Matrix world;
    MakeTransform(&world, 5, scale, scale, 0.0f, 0.0f, x, y);
    return world;
}

// The saw and walker previews run one second of frames (as measured), then start over.
void StepSecondLoop(int& count, int& frame)
{
    ++count;
    if (count > Application::GetInstance().m_fps) {
        count = 0;
        frame = 1;
    } else if (count % 7 == 0) {
        ++frame;
    }
}

}  // namespace

// The pointer is kept, not owned, and may be null: then clicks still change the panels and the
// chosen stage, but no scene change is asked for.
void StageSelectScene::SetGame(Game* game)
{
    m_game = game;
}

// Only the pointers are kept, so the textures must outlive the scene. Four of them are the first
// of a run reached by pointer arithmetic: the tile base up to + 18, the plate base at + 2, the
// digit base from + 1 to + 7, and the letter base by the rank's offset.
void StageSelectScene::SetTextures(const ZqTexture* background, const ZqTexture* tileBase, const ZqTexture* star,
                                   const ZqTexture* trail, const ZqTexture* buttonPlate,
                                   const ZqTexture* startCaption, const ZqTexture* cancelCaption,
                                   const ZqTexture* backCaption, const ZqTexture* bestRankCaption,
                                   const ZqTexture* rankLetterBase, const ZqTexture* smallBoard,
                                   const ZqTexture* stageCaption, const ZqTexture* digitBase,
                                   const ZqTexture* upArrow, const ZqTexture* downArrow)
{
    m_background = background;
    m_tileBase = tileBase;
    m_starTexture = star;
    m_trailTexture = trail;
    m_plateBase = buttonPlate;
    m_startCaption = startCaption;
    m_cancelCaption = cancelCaption;
    m_backCaption = backCaption;
    m_bestRankCaption = bestRankCaption;
    m_rankLetterBase = rankLetterBase;
    m_smallBoard = smallBoard;
    m_stageCaption = stageCaption;
    m_digitBase = digitBase;
    m_upArrowIcon = upArrow;
    m_downArrowIcon = downArrow;
}

void StageSelectScene::Enter()
{
    // With every panel closed, Start and Cancel cannot act until a stage has been clicked.
    m_panelOpen.fill(0);
    for (int i = 0; i < kStageCount; ++i) {
        Place(m_stageButtons[i], kColumnX, kFirstStageY - kStageSpacing * static_cast<float>(i), kStageWidth,
              kStageHeight);
    }
    // Start covers x -25 to 225 and Cancel 275 to 525, so one click cannot hit both. The captions
    // are drawn at these same centres with numbers of their own, so a moved button needs its
    // caption moved too.
    Place(m_start, 100.0f, -200.0f, 250.0f, 90.0f);
    Place(m_cancel, 400.0f, -200.0f, 250.0f, 90.0f);
    // Back is two thirds of a stage button.
    Place(m_back, -400.0f, -250.0f, kStageWidth * 2.0f / 3.0f, kStageHeight * 2.0f / 3.0f);
    Place(m_upArrow, -70.0f, 50.0f, 100.0f, 100.0f);
    Place(m_downArrow, -70.0f, -50.0f, 100.0f, 100.0f);

    m_mouseX = 0.0f;
    m_mouseY = 0.0f;
    // The cursor is tested as a box of no width and a half height of 1, practically a point.
    m_mouseHalfWidth = 0.0f;
    m_mouseHalfHeight = 1.0f;

    for (Particle& p : m_trail) {
        p.SetTexture(m_trailTexture);
        p.Reset();
        p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
    }
    for (Particle& p : m_stars) {
        p.SetTexture(m_starTexture);
        p.Stop();
        p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
    }
    m_sCycle.Reset();

    // The skull keeps its place across visits; everything else starts over.
    m_sawCount = 0;
    m_sawFrame = 0;
    m_walkerCount = 0;
    m_walkerFrame = 0;
    m_trampolineAnimating = 1;
    m_trampolinePhase = 0;
    m_trampolinePause = 0;
    m_blackHoleFrame = 0;
    m_blackHoleCount = 0;
    m_batCount = 0;

    // The scroll and the chosen stage carry over from the last visit; a chosen stage
    // outside the seven would name a map and a rank letter that do not exist.
    if (selectedStage < 0 || selectedStage >= kStageCount) selectedStage = 0;
}

// The box test reports whether the boxes are apart, so the answer is turned round here. The flag
// starts as apart, which means no hit unless the test says otherwise.
bool StageSelectScene::Hits(float cx, float cy, int halfWidth, int halfHeight) const
{
    bool apart = true;
    TestBoxes(&apart, m_mouseX, m_mouseY, cx, cy, static_cast<int>(m_mouseHalfWidth),
              static_cast<int>(m_mouseHalfHeight), halfWidth, halfHeight, false);
    return !apart;
}

// For buttons that do not scroll; a stage button needs HitsStage, which takes the scroll off
// first. Halves are cut to whole pixels: Back is about 246.7 by 76.7 and is hit within 123 and 38
// of its centre.
bool StageSelectScene::HitsButton(const ButtonWidget& button) const
{
    return Hits(button.x, button.y, static_cast<int>(button.width / 2.0f), static_cast<int>(button.height / 2.0f));
}

// A height of 100 gives a half height of 33, so the up arrow at y 50 reacts from about 17 to 83
// and the down arrow at -50 from about -83 to -17. The gap between them keeps one click from
// scrolling both ways.
bool StageSelectScene::HitsArrow(const ButtonWidget& arrow) const
{
    // The arrows take clicks on the middle third of their height only.
    return Hits(arrow.x, arrow.y, static_cast<int>(arrow.width / 2.0f), static_cast<int>(arrow.height / 3.0f));
}

// Only the button's centre counts, as a box with half size 1, so a button appears or vanishes
// whole. At scroll -100, stage 3 moves from -200 to -100 and shows, while stage 0 moves from 250
// to 350 and is hidden.
bool StageSelectScene::IsInListWindow(int stage) const
{
    const ButtonWidget& button = m_stageButtons[stage];
    bool apart = true;
    TestBoxes(&apart, button.x, button.y - m_scrollY, kWindowX, kWindowY, 1, 1, kWindowHalfWidth, kWindowHalfHeight,
              false);
    return !apart;
}

// The window test comes first so that a button scrolled out of the list, which is not drawn,
// cannot be clicked or grow.
bool StageSelectScene::HitsStage(int stage) const
{
    const ButtonWidget& button = m_stageButtons[stage];
    return IsInListWindow(stage) && Hits(button.x, button.y - m_scrollY, static_cast<int>(button.width / 2.0f),
                                         static_cast<int>(button.height / 2.0f));
}

void StageSelectScene::Update(int mouseX, int mouseY)
{
    POINT cursor{mouseX, mouseY};
    GetMouseFromCenter(cursor, 640, 360, 0);
    m_mouseX = static_cast<float>(cursor.x);
    m_mouseY = static_cast<float>(cursor.y);

    // The arrows move the column freely; it is brought back within its limits here.
    m_scrollLower = m_stageButtons[kStageCount - 1].y + 50.0f;
    // With the positions from Enter the limits are -600 and 0. At 0 the first three stages fill
    // the window at 250, 100 and -50; at -600 the last three stand at those same heights.
    m_scrollUpper = m_stageButtons[0].y - 250.0f;
    m_scrollY = std::max(m_scrollY, m_scrollLower);
    m_scrollY = std::min(m_scrollY, m_scrollUpper);

    // Hover runs after the clamp, so the matrices are built from a scroll within its limits. The
    // arrow clicks below change the scroll afterwards, and the buttons follow in the next update.
    for (int i = 0; i < kStageCount; ++i) UpdateStageHover(i);
    UpdateBackHover();
    UpdateStartHover();
    UpdateCancelHover();
    UpdateArrowHover();

    // Either bit counts: held now, or pressed since the last look. No edge detection, so a
    // held button acts on every frame (an arrow scrolls 10 pixels a frame).
    if (GetAsyncKeyState(VK_LBUTTON) != 0) {
        for (int i = 0; i < kStageCount; ++i) ClickStage(i);
        if (HitsButton(m_back) && m_game) m_game->ChangeScene(SceneState::TitleEnter);
        if (HitsArrow(m_upArrow)) m_scrollY += kScrollStep;
        if (HitsArrow(m_downArrow)) m_scrollY -= kScrollStep;
    }

    for (Particle& p : m_trail) {
        // With the Microsoft runtime rand() ends at 32767, so the scale lies between 0 and 0.5,
        // drawn anew for each particle.
        const float scale = static_cast<float>(rand()) / 32767.0f * 0.5f;
        p.UpdateBurst(m_mouseX, m_mouseY, scale, false);
    }
    for (Particle& p : m_stars) {
        p.UpdateDrift(true);
        // About 100 chances in 32768 for each star, so among 100 stars roughly one in every three
        // updates gets this second call.
        if (rand() < 100) p.UpdateDrift(false);
    }
}

// The hit test reads the button's position and size, never this matrix, so growing under the
// cursor does not widen the clickable area.
void StageSelectScene::UpdateStageHover(int stage)
{
    ButtonWidget& button = m_stageButtons[stage];
    const float drawY = button.y - kDrawDrop - m_scrollY;
    button.world = HitsStage(stage) ? Scaled(1.25f, button.x, drawY) : Matrix::CreateTranslation(button.x, drawY, 0.0f);
}

void StageSelectScene::UpdateBackHover()
{
    const float drawY = m_back.y - kDrawDrop;
    m_back.world = HitsButton(m_back) ? Scaled(1.25f, m_back.x, drawY) : Matrix::CreateTranslation(m_back.x, drawY, 0.0f);
}

void StageSelectScene::UpdateStartHover()
{
    m_start.world =
        HitsButton(m_start) ? Scaled(1.2f, m_start.x, m_start.y) : Matrix::CreateTranslation(m_start.x, m_start.y, 0.0f);
}

void StageSelectScene::UpdateCancelHover()
{
    m_cancel.world = HitsButton(m_cancel) ? Scaled(1.2f, m_cancel.x, m_cancel.y)
                                          : Matrix::CreateTranslation(m_cancel.x, m_cancel.y, 0.0f);
}

void StageSelectScene::UpdateArrowHover()
{
    for (ButtonWidget* arrow : {&m_upArrow, &m_downArrow}) {
        arrow->world = HitsArrow(*arrow) ? Scaled(1.2f, arrow->x, arrow->y)
                                         : Matrix::CreateTranslation(arrow->x, arrow->y, 0.0f);
    }
}

// Called for every stage while the mouse button is down. A closed stage can only open, and an open
// one only listens to Start and Cancel, so clicking an open stage's own button does nothing.
void StageSelectScene::ClickStage(int stage)
{
    if (m_panelOpen[stage] == 0) {
        if (!IsInListWindow(stage)) return;
        m_panelOpen[stage] = HitsStage(stage) ? 1 : 0;
        if (m_panelOpen[stage] == 1) {
            // Keeps at most one panel open. Start and Cancel are shared by all seven stages, so
            // with two panels open a single click would act for both.
            for (int other = 0; other < kStageCount; ++other) {
                if (other != stage) m_panelOpen[other] = 0;
            }
        }
        return;
    }
    // Start and Cancel stand still while the column scrolls.
    const bool start = HitsButton(m_start);
    const bool cancel = HitsButton(m_cancel);
    if (start) {
        // The choice is stored before the scene change is asked for, because entering the stage
        // reads it. Closing the panel also keeps a held button from asking again in the next
        // update.
        selectedStage = stage;
        m_panelOpen[stage] = 0;
        if (m_game) m_game->ChangeScene(SceneState::StageEnter);
    } else if (cancel) {
        m_panelOpen[stage] = 0;
    }
}

// Called from the draw of an open panel only, so a closed stage's animation stands still. Stepping
// comes before the source rectangle is built, so the picture returned is already the new one.
StageSelectScene::Preview StageSelectScene::StepPreview(int stage)
{
    Preview preview;
    preview.count = 1;
    PreviewPicture& picture = preview.pictures[0];
    switch (stage) {
    case 0:  // spikes
        picture = {18, 250, 50, 360, 360, Rectangle(100, 100, 860, 860), kWhite};
        break;
    case 1:  // saw
        StepSecondLoop(m_sawCount, m_sawFrame);
        picture = {11, 250, 50, 360, 360, Rectangle(38 * m_sawFrame, 0, 38, 38), kWhite};
        break;
    case 2:  // the two walkers
        StepSecondLoop(m_walkerCount, m_walkerFrame);
        preview.count = 2;
        picture = {4, 100, 0, 240, 240, Rectangle(32 * m_walkerFrame, 0, 32, 32), kWhite};
        preview.pictures[1] = {3, 300, 0, 240, 240, Rectangle(32 * m_walkerFrame, 0, 32, 32), kWhite};
        break;
    case 3:  // trampoline: a bounce of 34 frames, then a rest
        // The phase shows 2 to 68 in steps of 2, and the step to 70 puts it back to 0 and starts
        // the rest. After 41 draws at phase 0 the next bounce begins directly at 2, which makes a
        // cycle of 75 draws. A phase of 34 picks column 3, at x 84.
        if (m_trampolineAnimating) {
            m_trampolinePhase += 2;
            if (m_trampolinePhase >= 70) {
                m_trampolinePhase = 0;
                m_trampolineAnimating = 0;
            }
        } else {
            ++m_trampolinePause;
            if (m_trampolinePause > 40) {
                m_trampolinePause = 0;
                m_trampolineAnimating = 1;
                m_trampolinePhase += 2;
            }
        }
        picture = {8, 250, 0, 240, 240, Rectangle(28 * (m_trampolinePhase / 10), 0, 28, 28), kWhite};
        break;
    case 4:  // skull
        ++m_skullCount;
        // Seven pictures, 0 to 6, held for seven draws each. The counter is never set back, only
        // the frame wraps.
        if (m_skullCount % 7 == 0) ++m_skullFrame;
        if (m_skullFrame > 6) m_skullFrame = 0;
        picture = {12, 300, 0, 480, 480, Rectangle(52 * m_skullFrame, 0, 52, 54), kWhite};
        break;
    case 5:  // bat
        ++m_batCount;
        if (m_batCount > 70) m_batCount = 0;
        // The counter itself picks the column, changing every ten draws: 35 / 10 is 3, so the
        // source starts at x 138.
        picture = {5, 200, 0, 360, 240, Rectangle(46 * (m_batCount / 10), 0, 46, 30), Color(1.0f, 0.5f, 1.0f, 1.0f)};
        break;
    case 6:  // black hole: the four quarters of its sheet, five frames each
        // The count picks the column and the frame picks the row. Count 7 in row 1 reads the
        // quarter at (512, 512); the four quarters take 20 draws in all.
        ++m_blackHoleCount;
        if (m_blackHoleCount == 10) {
            m_blackHoleCount = 0;
            ++m_blackHoleFrame;
            if (m_blackHoleFrame > 1) m_blackHoleFrame = 0;
        }
        picture = {13, 250, 50, 1440, 1440, Rectangle(512 * (m_blackHoleCount / 5), 512 * m_blackHoleFrame, 512, 512),
                   Color(1.0f, 0.1f, 1.0f, 1.0f)};
        preview.additive = true;
        break;
    default:
        preview.count = 0;
        break;
    }
    return preview;
}

// Reads the first save slot only. The result is -1 without a game or for a stage out of range, so
// a result of 0 or more also proves that the game pointer is set.
int StageSelectScene::BestRankOffset(int stage) const
{
    if (!m_game || stage < 0 || stage >= kStageCount) return -1;
    const signed char letter = static_cast<signed char>(m_game->m_saveSlots[0].record.ranks[stage]);
    return RankLetterOffset(static_cast<char>(letter));
}

void StageSelectScene::DrawStageButton(int stage)
{
    if (IsInListWindow(stage)) {
        const Rectangle plateSource(0, 0, 400, 360);
        const Rectangle captionSource(0, 0, 600, 150);
        const Rectangle digitSource(0, 0, 110, 150);
        // Textures for the digits start at 0 while stages are shown from 1, hence the + 1. A null
        // base stays null instead of becoming an offset address.
        const ZqTexture* digit = m_digitBase ? m_digitBase + stage + 1 : nullptr;
        SpriteTransformScope scope(m_stageButtons[stage].world);
        Sprite().DrawTex(m_plateBase, 0, 0, 400, 360, &plateSource, &kWhite, &kPivot);
        Sprite().DrawTex(m_stageCaption, -20, 0, 250, 70, &captionSource, &kWhite, &kPivot);
        Sprite().DrawTex(digit, 140, 0, 50, 70, &digitSource, &kWhite, &kPivot);
    }
    // An open panel stays on screen while its button is scrolled away.
    if (m_panelOpen[stage] != 1) return;

    const Preview preview = StepPreview(stage);
    // Additive blending covers the preview alone and is put back before the panel's plates, which
    // need normal blending.
    if (preview.additive) ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (int k = 0; k < preview.count; ++k) {
        const PreviewPicture& picture = preview.pictures[k];
        const ZqTexture* texture = m_tileBase ? m_tileBase + picture.tileOffset : nullptr;
        Sprite().DrawTex(texture, picture.x, picture.y, picture.width, picture.height, &picture.source,
                         &picture.colour, &kPivot);
    }
    if (preview.additive) ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    const ZqTexture* panelPlate = m_plateBase ? m_plateBase + 2 : nullptr;
    const Rectangle panelPlateSource(0, 0, 250, 260);
    {
        // The braces end the hover transform before the caption, which is drawn at its screen
        // position and not relative to the button.
        SpriteTransformScope scope(m_start.world);
        Sprite().DrawTex(panelPlate, 0, 0, 250, 260, &panelPlateSource, &kPlateCyan, &kPivot);
    }
    // The captions keep their size when the plates grow.
    const Rectangle startSource(0, 0, 600, 150);
    Sprite().DrawTex(m_startCaption, 100, -200, 171, 42, &startSource, &kCaptionYellow, &kPivot);
    {
        SpriteTransformScope scope(m_cancel.world);
        Sprite().DrawTex(panelPlate, 0, 0, 250, 260, &panelPlateSource, &kPlateCyan, &kPivot);
    }
    const Rectangle cancelSource(0, 0, 750, 150);
    Sprite().DrawTex(m_cancelCaption, 400, -200, 187, 37, &cancelSource, &kCaptionYellow, &kPivot);
}

void StageSelectScene::DrawBestRank(int stage)
{
    if (m_panelOpen[stage] != 1) return;
    {
        const Rectangle boardSource(0, 0, 721, 289);
        SpriteTransformScope scope(m_boardWorld);
        Sprite().DrawTex(m_smallBoard, 400, 280, 100, 100, &boardSource, &kWhite, &kPivot);
    }
    // 'X' (not cleared yet) and any garbled byte show the board without a letter.
    const int offset = BestRankOffset(stage);
    if (offset >= 0 && m_rankLetterBase) {
        const Rectangle letterSource(0, 0, 125, 150);
        const ZqTexture* letter = m_rankLetterBase + offset;
        // Offset 0 is the glowing letter. Its colour moves on with each draw, and it is the only
        // one blended additively; the others take a fixed colour looked up from the rank.
        if (offset == 0) {
            const Color colour = NextSColour();
            ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
            Sprite().DrawTex(letter, 400, 280, 62, 75, &letterSource, &colour, &kPivot);
            ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
        } else {
            // The game pointer needs no check here, since without a game the offset would have
            // been -1.
            const Color colour = RankLetterColour(m_game->m_saveSlots[0].record.ranks[stage]);
            Sprite().DrawTex(letter, 400, 280, 62, 75, &letterSource, &colour, &kPivot);
        }
    }
    const Rectangle captionSource(0, 0, 900, 150);
    Sprite().DrawTex(m_bestRankCaption, 150, 280, 450, 75, &captionSource, &kWhite, &kPivot);
}

void StageSelectScene::DrawArrows()
{
    const Color plateColour(1.0f, 0.3f, 0.3f, 1.0f);
    const Rectangle plateSource(0, 0, 400, 360);
    const Rectangle iconSource(0, 0, 255, 255);
    // The two arrays run in parallel, so an arrow and its icon must keep the same index.
    const ButtonWidget* arrows[] = {&m_upArrow, &m_downArrow};
    const ZqTexture* icons[] = {m_upArrowIcon, m_downArrowIcon};
    for (int k = 0; k < 2; ++k) {
        const ButtonWidget& arrow = *arrows[k];
        SpriteTransformScope scope(arrow.world);
        Sprite().DrawTex(m_plateBase, 0, 0, static_cast<int>(arrow.width), static_cast<int>(arrow.height * 2.0f),
                         &plateSource, &plateColour, &kPivot);
        Sprite().DrawTex(icons[k], 0, 0, 100, 100, &iconSource, &kWhite, &kPivot);
    }
}

// Goes from back to front, with the cursor trail last so that it lies over everything. Each
// additive pass switches back to alpha blending, which the next sprites rely on.
void StageSelectScene::Draw()
{
    const Rectangle backgroundSource(0, 0, 1280, 720);
    Sprite().DrawTex(m_background, 0, 0, 1280, 720, &backgroundSource, &kWhite, &kPivot);

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_stars) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    for (int i = 0; i < kStageCount; ++i) DrawStageButton(i);
    // A second pass, so that the rank board lies above all the buttons and previews; the black
    // hole's 1440 pixel picture reaches under it.
    for (int i = 0; i < kStageCount; ++i) DrawBestRank(i);
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    {
        const Rectangle plateSource(0, 0, 400, 360);
        SpriteTransformScope scope(m_back.world);
        // 266 by 240 is two thirds of the 400 by 360 stage plate, matching the size Back gets in
        // Enter.
        Sprite().DrawTex(m_plateBase, 0, 0, 266, 240, &plateSource, &kWhite, &kPivot);
    }
    const Rectangle backSource(0, 0, 300, 150);
    Sprite().DrawTex(m_backCaption, -400, -250, 100, 50, &backSource, &kWhite, &kPivot);

    DrawArrows();

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_trail) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
}
