/*
 * Resets the shared sprite shader's world matrix to the held identity.
 */
#include "framework/TransformHelper.h"

#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"

void TransformHelper::ApplyToSprite() const {
    ZqShaderManager::GetInstance().m_spriteShader.m_cbSprite.EditData().g_mTransform = m_matrix;
}
