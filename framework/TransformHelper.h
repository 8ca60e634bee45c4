#pragma once
#include "platform/SimpleMath.h"

// Holds the identity; drawing code calls ApplyToSprite after a draw to leave the
// sprite world matrix as it found it.
class TransformHelper {
public:
    // Writes the identity into the sprite shader's world matrix; the next draw sends it.
    void ApplyToSprite() const;

    const DirectX::SimpleMath::Matrix& GetMatrix() const { return m_matrix; }

private:
    DirectX::SimpleMath::Matrix m_matrix = DirectX::SimpleMath::Matrix::Identity;
};
