#include "solidsT.inc"
#include "SOLIDBOX.inc"
#include "solids.inc"
object { solids }

