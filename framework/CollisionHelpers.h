#pragma once
// Overlap tests on centres and half sizes or radii. Both write true into *apart when
// the shapes do not overlap; shapes that only touch count as apart, and so does a NaN.
// debugDraw outlines both shapes in white through the sprite shader.

void TestBoxes(bool* apart, float x1, float y1, float x2, float y2, int hw1, int hh1, int hw2, int hh2,
               bool debugDraw);

void TestCircles(bool* apart, float x1, float y1, float x2, float y2, int r1, int r2, bool debugDraw);
