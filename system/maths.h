// The transcendental functions of the game and the effects. The C libraries
// round them differently in their last bits, and a motion or a pixel must not
// depend on which one a build links: these give the same bits on every
// platform, within about one unit in the last place of the exact value.
#pragma once

namespace elSystem {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
// As atan2, signed zeros and infinities included.
double Atan2(double y, double x);
double Exp(double x);

}  // namespace elSystem
