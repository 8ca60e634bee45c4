#pragma once

// Releases a Direct3D/DXGI interface when it is set and nulls it, so a second
// release (or the destructor's at exit) does nothing.
template <class T>
void ReleaseAndNull(T*& p) {
    if (p) {
        p->Release();
        p = nullptr;
    }
}
