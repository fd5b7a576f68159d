#include "coloursT.inc"
#include "BYBLK.inc"
#include "ZERO.inc"
#include "colours.inc"
object { colours }

