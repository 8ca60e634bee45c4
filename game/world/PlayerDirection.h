#pragma once

// Which way the astronaut faces and runs. Kept as plain ints: the map objects
// store and compare them as numbers.
struct PlayerDirection {
    static constexpr int Right = 2;  // scale x +1, runs at +speed
    static constexpr int Left = 3;   // scale x -1, runs at -speed
};
