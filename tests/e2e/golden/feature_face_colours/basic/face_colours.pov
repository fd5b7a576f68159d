#include "face_coloursT.inc"
#include "face_colours.inc"
object { face_colours }

