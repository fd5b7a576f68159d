#include "mesh_proxyT.inc"
#include "mesh_proxy.inc"
object { mesh_proxy }

