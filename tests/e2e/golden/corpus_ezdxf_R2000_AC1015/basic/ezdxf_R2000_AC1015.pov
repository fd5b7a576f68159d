#include "ezdxf_R2000_AC1015T.inc"
#include "PILLAR.inc"
#include "PARAMS.inc"
#include "ezdxf_R2000_AC1015.inc"
object { drawing }

