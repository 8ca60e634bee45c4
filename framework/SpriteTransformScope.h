#pragma once
#include "platform/SimpleMath.h"

// Sets the sprite world matrix for the draws of one block and puts the identity back
// when the block ends, however it ends.
class SpriteTransformScope {
public:
    explicit SpriteTransformScope(DirectX::SimpleMath::Matrix world);
    ~SpriteTransformScope();
    SpriteTransformScope(const SpriteTransformScope&) = delete;
    SpriteTransformScope& operator=(const SpriteTransformScope&) = delete;
};
