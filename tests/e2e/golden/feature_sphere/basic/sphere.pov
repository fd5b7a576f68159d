#include "sphereT.inc"
#include "sphere.inc"
object { V_sphere }

