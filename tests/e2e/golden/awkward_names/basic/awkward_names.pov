#include "awkward_namesT.inc"
#ifndef (NoTable) #declare NoTable = texture { pigment { color rgb 1 } } #end
#ifndef (NoTable2) #declare NoTable2 = texture { pigment { color rgb 1 } } #end
#ifndef (Box) #declare Box = texture { pigment { color rgb 1 } } #end
#include "$Model_Space.inc"
#include "box.inc"
#include "My Block.inc"
#include "2ND.inc"
#include "V__2AU1.inc"
#include "Later.inc"
#include "pi.inc"
#include "V_K_C3_BCche.inc"
#include "awkward_names.inc"
object { V_my_20house }

