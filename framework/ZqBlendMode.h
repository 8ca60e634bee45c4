#pragma once

// Mode numbers of ZqDirect3D::SetBlendState. Glowing parts are drawn in Add and
// everything else in Alpha. A struct around the enumerators keeps "Add" out of the
// global namespace while ZqBlendMode::Add still passes as the int the call takes.
struct ZqBlendMode {
    enum : int {
        Opaque = 0,
        Alpha = 1,
        Add = 2,
    };
};
