#pragma once
// Sine, cosine, arc tangent and hypotenuse that give the same bits on every machine and in every
// build. The standard libraries (glibc natively, the browser build's own libc) each round these
// their own way, and one differing bit in a rotation grows into a different climb; these use only
// the four basic operations and the square root, which every IEEE machine rounds alike. Physics
// and every simulated motion go through them; drawing and sound may use the standard ones.

namespace core {

// Radians in, within about one unit in the last place of the exact result.
double sin(double x);
double cos(double x);
float sin(float x);
float cos(float x);
// Both at once, from one reduction of the angle.
void sinCos(double x, double& s, double& c);

// The angle of (x, y) in radians, in [-pi, pi]; the signs of zero pick the side as the standard
// function does (atan2(+0, -0) = pi).
double atan2(double y, double x);
float atan2(float y, float x);

// sqrt(x^2 + y^2) of floats, worked in double so it neither overflows nor loses bits.
float hypot(float x, float y);

} // namespace core
