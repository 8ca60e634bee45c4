/*
 * Writes the matrix into the shared sprite constants, then the identity, not the former value, so
 * nested scopes do not restore the outer matrix.
 */
#include "framework/SpriteTransformScope.h"

#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"

using DirectX::SimpleMath::Matrix;

SpriteTransformScope::SpriteTransformScope(Matrix world) {
    ZqShaderManager::GetInstance().m_spriteShader.m_cbSprite.EditData().g_mTransform = world;
}

SpriteTransformScope::~SpriteTransformScope() {
    ZqShaderManager::GetInstance().m_spriteShader.m_cbSprite.EditData().g_mTransform = Matrix::Identity;
}
