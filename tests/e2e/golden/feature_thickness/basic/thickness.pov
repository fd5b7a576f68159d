#include "thicknessT.inc"
#include "thickness.inc"
object { V_thickness }

