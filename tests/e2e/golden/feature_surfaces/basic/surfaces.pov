#include "surfacesT.inc"
#include "GRID.inc"
#include "surfaces.inc"
object { surfaces }

