#pragma once
// World matrices, angles and the game's random numbers. The random numbers come from
// the C library generator (rand, RAND_MAX 32767), which every caller shares.
#include "platform/SimpleMath.h"

// Writes into *out the matrix the mode picks, with S = scale(sx, sy, sz), R = a turn
// of angleDeg about Z (counter-clockwise, y up), T = translation(tx, ty, 0):
// 1 S, 2 R, 3 T, 4 S*R, 5 S*T, 6 R*T, 7 S*R*T. Any other mode leaves *out alone.
void MakeTransform(DirectX::SimpleMath::Matrix* out, int mode, float sx, float sy, float sz, float angleDeg,
                   float tx, float ty);

// Direction from point 1 to point 2 in degrees, counter-clockwise from +x, 0 to 360.
float AngleDegrees(float x1, float y1, float x2, float y2);

// Seeds the generator from the millisecond clock; once, at start-up.
void SeedRandom();

// A random whole number as a float: lo..hi of |a| and |b| when neither is negative,
// otherwise -min(|a|, |b|) .. max(|a|, |b|).
float RandomRange(int a, int b);

// rand() / 32767: 0 to 1, both ends included.
float Random01();
