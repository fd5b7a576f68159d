#include "placementT.inc"
#include "UNIT.inc"
#include "BASED.inc"
#include "placement.inc"
object { placement }

