#include "assimp__wusonT.inc"
#ifndef (V_1) #declare V_1 = texture { pigment { color rgb 1 } } #end
#include "Mesh.inc"
#include "assimp__wuson.inc"
object { drawing }

