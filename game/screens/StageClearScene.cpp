/*
 * Runs the screen after a stage: it places a fixed set of widgets, animates two groups of
 * particles, shows time and rank, and goes to stage select when the left button is down.
 * SetTextures has to come before Enter, which hands the particles their pictures; Update then
 * builds the matrices that Draw uses. The rank is not stored but worked out at each Draw from the
 * stage scene's stopwatch and player, so those must keep the finished attempt's values while this
 * screen shows.
 */
#include "game/screens/StageClearScene.h"

#include <cstdlib>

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

// Where each widget stands, and how its picture is drawn relative to it.
struct WidgetLayout {
    // Enter copies x and y into the widget, from where they reach its matrix; the offsets go to
    // DrawTex separately.
    float x, y;
    int offsetX, offsetY;
    int width, height;
    Rectangle source;
    Color colour;
};

// The rows must follow the order of WidgetIndex, because Enter and DrawWidget use one index for
// both this table and m_widgets.
constexpr WidgetLayout kLayout[StageClearScene::kWidgetCount] = {
    {0, 0, 0, 0, 1920, 1080, {0, 0, 1920, 1080}, {1, 1, 1, 1}},    // background
    {20, 150, 0, 0, 447, 64, {0, 0, 895, 128}, {1, 1, 1, 1}},      // stage-clear caption
    {0, -180, 0, 0, 300, 300, {0, 0, 400, 360}, {0, 1, 1, 1}},     // button plate
    {0, -175, 0, 0, 130, 60, {0, 0, 300, 150}, {0, 1, 1, 1}},      // Next caption
    {-70, -50, 0, 0, 150, 50, {0, 0, 750, 150}, {1, 1, 0, 1}},     // clear-time caption
    {30, 30, 0, -5, 50, 50, {0, 0, 150, 150}, {0.3f, 0.3f, 0.3f, 1}},   // colon of the rank row
    {30, -45, 0, -5, 50, 50, {0, 0, 150, 150}, {0.3f, 0.3f, 0.3f, 1}},  // colon of the time row
    {-70, 30, 0, -5, 150, 40, {0, 0, 450, 150}, {1, 1, 0, 1}},     // rank caption
    {20, 150, 0, 0, 600, 150, {0, 0, 721, 289}, {1, 1, 1, 1}},     // small board
    {20, -20, 0, 0, 500, 180, {0, 0, 864, 553}, {1, 1, 1, 1}},     // large board
};

constexpr Vector2 kPivot(0.5f, 0.5f);
constexpr Color kNone(0.0f, 0.0f, 0.0f, 0.0f);

ZqSpriteShader& Sprite() { return ZqShaderManager::GetInstance().m_spriteShader; }

}  // namespace

void StageClearScene::SetGame(Game* game)
{
    m_game = game;
}

void StageClearScene::SetTextures(const ZqTexture* background, const ZqTexture* star, const ZqTexture* trail,
                                  const ZqTexture* buttonPlate, const ZqTexture* colon,
                                  const ZqTexture* stageClearCaption, const ZqTexture* nextCaption,
                                  const ZqTexture* clearTimeCaption, const ZqTexture* rankCaption,
                                  const ZqTexture* rankLetterBase, const ZqTexture* smallBoard,
                                  const ZqTexture* largeBoard)
{
    m_widgets[kBackground].texture = background;
    // The two particle pictures are only kept here; the particles receive them at the next Enter.
    m_starTexture = star;
    m_trailTexture = trail;
    m_widgets[kButtonPlate].texture = buttonPlate;
    // Only the rank row's colon gets the picture; the time row's colon borrows it.
    m_widgets[kRankColon].texture = colon;
    m_widgets[kStageClearCaption].texture = stageClearCaption;
    m_widgets[kNextCaption].texture = nextCaption;
    m_widgets[kClearTimeCaption].texture = clearTimeCaption;
    m_widgets[kRankCaption].texture = rankCaption;
    m_rankLetterBase = rankLetterBase;
    m_widgets[kSmallBoard].texture = smallBoard;
    m_widgets[kLargeBoard].texture = largeBoard;
}

void StageClearScene::Enter()
{
    // The step counter and timer carry over, so the first green may be short or long.
    m_sCycle.index = 0;
    for (int i = 0; i < kWidgetCount; ++i) {
        m_widgets[i].x = kLayout[i].x;
        m_widgets[i].y = kLayout[i].y;
    }
    for (Particle& p : m_trail) {
        p.SetTexture(m_trailTexture);
        p.Reset();
    }
    for (Particle& p : m_trail) p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
    for (Particle& p : m_stars) {
        p.SetTexture(m_starTexture);
        p.Stop();
    }
    for (Particle& p : m_stars) p.Spawn(0, 0, 0, 0, 0, kNone, 0, true);
}

char StageClearScene::RankFor(int elapsedSeconds, float oxygen, int maxOxygen)
{
    // No gauge to measure against: nothing earned.
    if (maxOxygen <= 0) return 'E';
    const int timeLeft = 150 - elapsedSeconds;
    const float kept = oxygen / static_cast<float>(maxOxygen);
    const float score = kept * static_cast<float>(timeLeft);
    // The whole-number division comes to 1, so best is 150 for every gauge size; the check at the
    // top keeps the divisor from being zero.
    const float best = static_cast<float>(maxOxygen / maxOxygen * 150);
    // Strictly greater everywhere, so a score of exactly 105 is an 'A'. NaN fails them all.
    if (score > 0.7f * best) return 'S';
    // The limits here and below are 97.5, 75, 45 and 15. They must run from high to low, since the
    // first one passed decides.
    if (score > 0.65f * best) return 'A';
    if (score > 0.5f * best) return 'B';
    if (score > 0.3f * best) return 'C';
    if (score > 0.1f * best) return 'D';
    return 'E';
}

char StageClearScene::ComputeRank() const
{
    if (!m_game) return 'E';
    const Stopwatch& watch = m_game->m_stageScene.m_stopwatch;
    const Player& player = m_game->m_stageScene.m_player;
    // The stopwatch splits its time, so 1 minute 30 goes in as 90 seconds.
    return RankFor(watch.GetMinutes() * 60 + watch.GetSeconds(), player.GetOxygen(), player.GetMaxOxygen());
}

void StageClearScene::Update(int mouseX, int mouseY)
{
    POINT cursor{mouseX, mouseY};
    GetMouseFromCenter(cursor, 640, 360, 32);
    m_mouseX = static_cast<float>(cursor.x);
    m_mouseY = static_cast<float>(cursor.y);

    // Anywhere on the screen will do; the rest of the frame still runs.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) && m_game) m_game->ChangeScene(SceneState::StageSelectEnter);

    for (Particle& p : m_trail) {
        // With rand() ending at 32767, as in the Microsoft runtime, the scale lies between 0 and
        // 0.5.
        const float scale = static_cast<float>(rand()) / 32767.0f * 0.5f;
        p.UpdateBurst(m_mouseX, m_mouseY, scale, false);
    }
    for (Particle& p : m_stars) {
        p.UpdateDrift(true);
        // With that same range about 6 in 100 stars get this second step in a frame.
        if (rand() < 2000) p.UpdateDrift(false);
    }
    // Draw reads these matrices, so an Update has to follow Enter before the new positions show.
    for (TexturedWidget& w : m_widgets) w.world = Matrix::CreateTranslation(w.x, w.y, 0.0f);
}

// The picture is a parameter of its own because the time row's colon is drawn with the rank
// colon's texture but its own place and layout.
void StageClearScene::DrawWidget(int index, const ZqTexture* texture) const
{
    const WidgetLayout& layout = kLayout[index];
    SpriteTransformScope scope(m_widgets[index].world);
    Sprite().DrawTex(texture, layout.offsetX, layout.offsetY, layout.width, layout.height, &layout.source,
                     &layout.colour, &kPivot);
}

void StageClearScene::DrawRankLetter()
{
    const char letter = ComputeRank();
    const int offset = RankLetterOffset(letter);
    if (offset < 0 || !m_rankLetterBase) return;
    // The letters lie in consecutive slots: 'C' has offset 3 and takes the fourth picture.
    const ZqTexture* picture = m_rankLetterBase + offset;
    const Rectangle source(0, 0, 125, 150);
    // The letter is placed relative to the rank caption: -70 + 150 puts it at x = 80, beyond the
    // colon at 30. Moving the caption moves the letter too.
    SpriteTransformScope scope(m_widgets[kRankCaption].world);
    if (letter == 'S') {
        ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
        // Each call steps the cycle, so this may run only once per drawn frame. At 0.03 a call, a
        // timer starting from 0 passes 0.5 on the 17th.
        const Color colour = NextSColour();
        Sprite().DrawTex(picture, 150, -5, 50, 40, &source, &colour, &kPivot);
        // What is drawn next, the stopwatch, expects normal blending again, so this must come
        // before the return.
        ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
        return;
    }
    const Color colour = RankLetterColour(letter);
    Sprite().DrawTex(picture, 150, -5, 50, 40, &source, &colour, &kPivot);
}

void StageClearScene::Draw()
{
    if (m_widgets[kBackground].texture) DrawWidget(kBackground, m_widgets[kBackground].texture);

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_stars) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    // Later pictures lie over earlier ones, so each board comes before the captions that stand on
    // it. The boards are last in WidgetIndex, so a plain loop over the widgets would cover the
    // text.
    DrawWidget(kSmallBoard, m_widgets[kSmallBoard].texture);
    DrawWidget(kStageClearCaption, m_widgets[kStageClearCaption].texture);
    DrawWidget(kButtonPlate, m_widgets[kButtonPlate].texture);
    DrawWidget(kNextCaption, m_widgets[kNextCaption].texture);
    DrawWidget(kLargeBoard, m_widgets[kLargeBoard].texture);
    DrawWidget(kClearTimeCaption, m_widgets[kClearTimeCaption].texture);
    DrawWidget(kRankCaption, m_widgets[kRankCaption].texture);
    DrawWidget(kRankColon, m_widgets[kRankColon].texture);
    DrawWidget(kTimeColon, m_widgets[kRankColon].texture);

    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_trail) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);

    DrawRankLetter();

    if (m_game) {
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        // This is the same stopwatch ComputeRank reads, so the time shown is the one the rank was
        // judged by.
        m_game->m_stageScene.m_stopwatch.Draw(40.0f, -110.0f, 30, 60, &white);
    }
}
