#pragma once
#include <array>

#include "game/screens/RankLetters.h"
#include "game/screens/Widget.h"
#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class Game;
class ZqTexture;

// The stage-clear screen: clear time, rank and the way on to stage select.
// It also owns the rank rule of the game.
class StageClearScene {
public:
    static constexpr int kTrailCount = 200;
    static constexpr int kStarCount = 300;

    // The widgets in their drawing table's order.
    enum WidgetIndex : int {
        kBackground = 0,
        kStageClearCaption,
        kButtonPlate,
        kNextCaption,
        kClearTimeCaption,
        kRankColon,
        kTimeColon,
        kRankCaption,
        kSmallBoard,
        kLargeBoard,
        kWidgetCount,
    };

    StageClearScene() = default;
    StageClearScene(const StageClearScene&) = delete;
    StageClearScene& operator=(const StageClearScene&) = delete;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* background, const ZqTexture* star, const ZqTexture* trail,
                     const ZqTexture* buttonPlate, const ZqTexture* colon, const ZqTexture* stageClearCaption,
                     const ZqTexture* nextCaption, const ZqTexture* clearTimeCaption, const ZqTexture* rankCaption,
                     const ZqTexture* rankLetterBase, const ZqTexture* smallBoard, const ZqTexture* largeBoard);
    void Enter();
    // The letter this attempt earned, from the stage's stopwatch and the astronaut's oxygen.
    char ComputeRank() const;
    void Update(int mouseX, int mouseY);
    void Draw();

    // The rank rule itself: the share of oxygen kept times the seconds left of 150.
    static char RankFor(int elapsedSeconds, float oxygen, int maxOxygen);

    // One drawn frame of the glowing 'S'.
    DirectX::SimpleMath::Color NextSColour() { return m_sCycle.Advance(0.03f); }

    const ZqTexture* m_trailTexture = nullptr;
    const ZqTexture* m_starTexture = nullptr;
    const ZqTexture* m_rankLetterBase = nullptr;  // 'S'; 'A'..'E' are the next five slots
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    std::array<Particle, kTrailCount> m_trail;
    std::array<Particle, kStarCount> m_stars;
    Game* m_game = nullptr;
    std::array<TexturedWidget, kWidgetCount> m_widgets;
    SRankColourCycle m_sCycle;

private:
    void DrawWidget(int index, const ZqTexture* texture) const;
    void DrawRankLetter();
};
