#pragma once
#include "platform/D3D11.h"

namespace DirectX {

// The tool kit's sprite batch as far as the game uses it: it is made with the
// sprite shader and deleted with it, and nothing ever draws with it.
class SpriteBatch {
public:
    explicit SpriteBatch(ID3D11DeviceContext* context) : m_context(context) {}
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    ID3D11DeviceContext* Context() const { return m_context; }

private:
    ID3D11DeviceContext* m_context;  // not owned: the batch never outlives the device
};

}  // namespace DirectX
