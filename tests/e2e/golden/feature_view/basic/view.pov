#include "viewT.inc"
#include "view.inc"
object { view }

