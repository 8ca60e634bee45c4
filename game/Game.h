#pragma once
// Placeholder until the scene machine lands.
class Game {
public:
    static Game& GetInstance();
    void Init();
    void Update();
    void Draw();
    void Release();
};
