#include "missing_zT.inc"
#include "missing_z.inc"
object { missing_z }

