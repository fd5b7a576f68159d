#include "netdxf__sampleT.inc"
#include "MyBlock.inc"
#include "_Small.inc"
#include "_ArchTick.inc"
#include "netdxf__sample.inc"
object { drawing }

