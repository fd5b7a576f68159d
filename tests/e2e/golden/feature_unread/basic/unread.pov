#include "unreadT.inc"
#include "unread.inc"
object { unread }

