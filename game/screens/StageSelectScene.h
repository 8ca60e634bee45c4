#pragma once
#include <array>

#include "game/screens/RankLetters.h"
#include "game/screens/Widget.h"
#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class Game;
class ZqTexture;

// Stage select: a scrolling column of seven stages, each with a panel that previews
// one of its hazards, shows its best rank and starts it.
class StageSelectScene {
public:
    static constexpr int kStageCount = 7;
    static constexpr int kTrailCount = 200;
    static constexpr int kStarCount = 100;

    StageSelectScene() = default;
    StageSelectScene(const StageSelectScene&) = delete;
    StageSelectScene& operator=(const StageSelectScene&) = delete;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* background, const ZqTexture* tileBase, const ZqTexture* star,
                     const ZqTexture* trail, const ZqTexture* buttonPlate, const ZqTexture* startCaption,
                     const ZqTexture* cancelCaption, const ZqTexture* backCaption, const ZqTexture* bestRankCaption,
                     const ZqTexture* rankLetterBase, const ZqTexture* smallBoard, const ZqTexture* stageCaption,
                     const ZqTexture* digitBase, const ZqTexture* upArrow, const ZqTexture* downArrow);
    void Enter();
    void Update(int mouseX, int mouseY);
    void Draw();

    void UpdateStageHover(int stage);
    void UpdateBackHover();
    void UpdateStartHover();
    void UpdateCancelHover();
    void UpdateArrowHover();
    void ClickStage(int stage);

    void DrawStageButton(int stage);
    void DrawBestRank(int stage);
    void DrawArrows();

    // Whether a stage button's scrolled centre lies in the list window, at the current scroll.
    bool IsInListWindow(int stage) const;
    // Whether the cursor is on a target centred at (cx, cy) with the given half size.
    bool Hits(float cx, float cy, int halfWidth, int halfHeight) const;
    bool HitsStage(int stage) const;
    bool HitsButton(const ButtonWidget& button) const;
    bool HitsArrow(const ButtonWidget& arrow) const;

    // What a panel shows: its hazard picture (two for the walkers), as the preview stands
    // after this frame's step.
    struct PreviewPicture {
        int tileOffset = 0;  // the picture is tile base + tileOffset
        int x = 0, y = 0, width = 0, height = 0;
        DirectX::SimpleMath::Rectangle source;
        DirectX::SimpleMath::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct Preview {
        std::array<PreviewPicture, 2> pictures;
        int count = 0;
        bool additive = false;
    };
    // Advances the stage's preview by one frame, as the draw does, and says what to draw.
    Preview StepPreview(int stage);
    // The best-rank letter shown in a panel: the texture offset from the letter base, or -1.
    int BestRankOffset(int stage) const;
    // One drawn frame of the glowing 'S' on an open panel.
    DirectX::SimpleMath::Color NextSColour() { return m_sCycle.Advance(0.05f); }

    const ZqTexture* m_background = nullptr;
    const ZqTexture* m_tileBase = nullptr;
    const ZqTexture* m_starTexture = nullptr;
    const ZqTexture* m_trailTexture = nullptr;
    const ZqTexture* m_plateBase = nullptr;  // base + 2 is the Start and Cancel plate
    const ZqTexture* m_startCaption = nullptr;
    const ZqTexture* m_cancelCaption = nullptr;
    const ZqTexture* m_backCaption = nullptr;
    const ZqTexture* m_bestRankCaption = nullptr;
    const ZqTexture* m_rankLetterBase = nullptr;
    const ZqTexture* m_stageCaption = nullptr;
    const ZqTexture* m_digitBase = nullptr;
    const ZqTexture* m_upArrowIcon = nullptr;
    const ZqTexture* m_downArrowIcon = nullptr;

    // The stage that Start chose, 0..6; the stage enter builds its map path from it.
    int selectedStage = 0;
    std::array<int, kStageCount> m_panelOpen{};
    std::array<ButtonWidget, kStageCount> m_stageButtons;
    ButtonWidget m_start;
    ButtonWidget m_cancel;
    ButtonWidget m_back;
    ButtonWidget m_upArrow;
    ButtonWidget m_downArrow;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    float m_mouseHalfWidth = 0.0f;
    float m_mouseHalfHeight = 1.0f;
    std::array<Particle, kTrailCount> m_trail;
    std::array<Particle, kStarCount> m_stars;

    int m_sawCount = 0;
    int m_sawFrame = 0;
    int m_walkerCount = 0;
    int m_walkerFrame = 0;
    unsigned char m_trampolineAnimating = 1;
    int m_trampolinePhase = 0;
    int m_trampolinePause = 0;
    int m_skullCount = 0;
    int m_skullFrame = 0;
    int m_blackHoleFrame = 0;
    int m_blackHoleCount = 0;
    int m_batCount = 0;

    Game* m_game = nullptr;
    SRankColourCycle m_sCycle;
    const ZqTexture* m_smallBoard = nullptr;
    DirectX::SimpleMath::Matrix m_boardWorld;
    float m_scrollX = 0.0f;
    float m_scrollY = 0.0f;
    float m_scrollLower = 0.0f;
    float m_scrollUpper = 0.0f;
};
