#include "wiresT.inc"
#include "wires.inc"
object { wires }

