#include "ezdxf__insert_bricscad_level_1T.inc"
#include "ezdxf__insert_bricscad_level_1-blocks/arrows.inc"
#include "ezdxf__insert_bricscad_level_1-blocks/arrows_lv1.inc"
#include "ezdxf__insert_bricscad_level_1.inc"
object { drawing }

