#pragma once
// Map objects on a stage of open squares inside the one Game (far too large for
// a stack). The objects under test are driven directly; nothing here draws.
#include <gtest/gtest.h>

#include "game/Application.h"
#include "game/Game.h"
#include "game/world/StageScene.h"

namespace objecttest {

// World centre of a map square, as the cells compute it.
inline float CellX(int column) { return 64.0f * column - 608.0f; }
inline float CellY(int row) { return 9428.0f - 64.0f * row; }

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = &Game::GetInstance();
        stage = &game->m_stageScene;
        stage->SetGame(game);
        player = &stage->m_player;
        Application::GetInstance().m_fps = 60;
        stage->m_camera = DirectX::SimpleMath::Vector2();
        for (int row = 0; row < StageScene::kRows; ++row) {
            for (int column = 0; column < StageScene::kColumns; ++column) Lay(row, column, '_');
        }
        player->Reset();
        player->SetStage(stage);
        player->m_hurtTimer = 0;
        stage->m_hit = false;
        stage->m_hitKind = 0;
        stage->m_hitTimer = 0;
        stage->m_timeStopFlag = false;
        stage->m_companion.SetStage(stage);
        stage->m_companion.Reset();
        game->m_rankRecord.itemCount = 0;
    }

    // Sets one square up as the stage's Enter would (without textures).
    MapCell& Lay(int row, int column, char type) {
        MapCell& cell = stage->m_cells[row * StageScene::kColumns + column];
        cell.SetCamera(&stage->m_camera);
        cell.SetGame(game);
        cell.SetTextures(nullptr, nullptr);
        cell.Setup(type, row, column, StageScene::kRows);
        return cell;
    }

    void PlaceAstronaut(float x, float y) { player->SetPosition(x, y); }

    // The stage counts its hit timer down before the cells update.
    void CountDownHitTimer() {
        if (stage->m_hitTimer > 0) --stage->m_hitTimer;
    }

    Game* game = nullptr;
    StageScene* stage = nullptr;
    Player* player = nullptr;
};

}  // namespace objecttest
