#include "spline_solidT.inc"
#include "spline_solid.inc"
object { spline_solid }

