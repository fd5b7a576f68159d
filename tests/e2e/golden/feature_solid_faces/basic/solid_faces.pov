#include "solid_facesT.inc"
#include "solid_faces.inc"
object { solid_faces }

