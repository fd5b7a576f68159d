#include "ezdxf_R2018_AC1032T.inc"
#include "PILLAR.inc"
#include "PARAMS.inc"
#include "ezdxf_R2018_AC1032.inc"
object { drawing }

