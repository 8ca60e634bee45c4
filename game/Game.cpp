#include "game/Game.h"

Game& Game::GetInstance() {
    static Game instance;
    return instance;
}
void Game::Init() {}
void Game::Update() {}
void Game::Draw() {}
void Game::Release() {}
