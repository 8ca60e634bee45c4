/*
 * Forwards the bundle's random and overlap calls to the free functions of the same names.
 */
#include "framework/HelperBundle.h"

// The leading :: is needed here and below: without it each method would call itself without end.
void RandomHelper::SeedRandom() const { ::SeedRandom(); }

float RandomHelper::RandomRange(int a, int b) const { return ::RandomRange(a, b); }

float RandomHelper::Random01() const { return ::Random01(); }

void CollisionHelper::TestBoxes(bool* apart, float x1, float y1, float x2, float y2, int hw1, int hh1, int hw2,
                                int hh2, bool debugDraw) const {
    ::TestBoxes(apart, x1, y1, x2, y2, hw1, hh1, hw2, hh2, debugDraw);
}

void CollisionHelper::TestCircles(bool* apart, float x1, float y1, float x2, float y2, int r1, int r2,
                                  bool debugDraw) const {
    ::TestCircles(apart, x1, y1, x2, y2, r1, r2, debugDraw);
}
