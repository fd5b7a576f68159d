#include "assimp__wusonT.inc"
#include "Mesh.inc"
#include "assimp__wuson.inc"
object { drawing }

