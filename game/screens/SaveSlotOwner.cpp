// The slot's moves on its owner's rank record. Kept apart from the file work in
// SaveSlot.cpp, which needs nothing of the Game and is tested on its own.
#include "game/Game.h"
#include "game/screens/SaveSlot.h"

void SaveSlot::LoadScore()
{
    if (game) LoadScoreInto(game->m_rankRecord);
}

void SaveSlot::SaveScore()
{
    if (game) SaveScoreFrom(game->m_rankRecord);
}
