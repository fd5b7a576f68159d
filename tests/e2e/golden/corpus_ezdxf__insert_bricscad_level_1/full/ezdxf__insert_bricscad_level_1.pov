#include "ezdxf__insert_bricscad_level_1T.inc"
#include "arrows.inc"
#include "arrows_lv1.inc"
#include "ezdxf__insert_bricscad_level_1.inc"
object { drawing }

