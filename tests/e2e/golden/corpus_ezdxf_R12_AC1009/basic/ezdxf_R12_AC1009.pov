#include "ezdxf_R12_AC1009T.inc"
#include "$Model_Space.inc"
#include "$Paper_Space.inc"
#include "PILLAR.inc"
#include "PARAMS.inc"
#include "ezdxf_R12_AC1009.inc"
object { drawing }

