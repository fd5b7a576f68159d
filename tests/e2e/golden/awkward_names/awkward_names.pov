#include "awkward_namesT.inc"
#include "$Model_Space.inc"
#include "box.inc"
#include "My Block.inc"
#include "2ND.inc"
#include "V__2AU1.inc"
#include "Later.inc"
#include "V_K_C3_BCche.inc"
#include "awkward_names.inc"
object { V_my_20house }

