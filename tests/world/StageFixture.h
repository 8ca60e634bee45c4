#pragma once
// A play stage on a map written in the test, inside the one Game (it is far too
// large for a stack). No window or device: nothing here draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Application.h"
#include "game/Game.h"
#include "game/world/StageScene.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"

namespace stagetest {

// 150 rows of open squares; rows are given from the top of the tower.
struct MapText {
    std::vector<std::string> rows = std::vector<std::string>(150, std::string(20, '_'));
    MapText& Row(int row, const std::string& text) {
        rows[row] = text;
        rows[row].resize(20, '_');
        return *this;
    }
    MapText& Cell(int row, int column, char type) {
        rows[row][column] = type;
        return *this;
    }
};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = &Game::GetInstance();
        stage = &game->m_stageScene;
        stage->SetGame(game);
        player = &stage->m_player;
        Application::GetInstance().m_fps = 60;
        testseam::ResetInput();
        stage->m_hit = false;
        stage->m_hitKind = 0;
        game->m_state = 4;
        // Reset leaves these as they were; a fresh test starts from the constructor's values.
        player->m_clingTimer = 0;
        player->m_warpCounter = 0;
        player->m_smokeCountdown = 10;
    }
    void TearDown() override { testseam::ResetInput(); }

    void Enter(const MapText& map) {
        for (int row = 0; row < 150; ++row) {
            for (int column = 0; column < 20; ++column) stage->m_map[row * 20 + column] = map.rows[row][column];
        }
        stage->Enter();
    }

    void Space(bool down) { testseam::SetKeyDown(VK_SPACE, down); }

    // Frames of play until the condition holds after an update; -1 if it never does.
    template <typename Condition>
    int RunUntil(Condition condition, int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            stage->Update();
            if (condition()) return frame;
        }
        return -1;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) stage->Update();
    }
    bool Landed() const { return !player->m_jumping && player->GetVelocity().y == 0.0f; }

    Game* game = nullptr;
    StageScene* stage = nullptr;
    Player* player = nullptr;
};

// A floor of the given character under the start, walls at both edges.
inline MapText Floor(char floor = 'W') {
    MapText map;
    for (int row = 0; row < 150; ++row) map.Cell(row, 0, 'W').Cell(row, 19, 'W');
    map.Row(149, std::string(20, floor));
    return map;
}

}  // namespace stagetest
