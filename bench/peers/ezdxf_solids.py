"""The peer of the solids case: ezdxf reads the drawing and meshes every 3DSOLID's ACIS bodies,
as ezdxf's documentation shows (ezdxf.acis.api.load_dxf, then mesh_from_body), and prints the
count of solids and of mesh faces.

    /usr/bin/python3 ezdxf_solids.py DRAWING.dxf
"""
import sys

import ezdxf
from ezdxf.acis import api as acis


def main(path):
    doc = ezdxf.readfile(path)
    solids = faces = 0
    for entity in doc.modelspace().query("3DSOLID"):
        solids += 1
        for body in acis.load_dxf(entity):
            for mesh in acis.mesh_from_body(body):
                faces += len(mesh.faces)
    print(f"{solids} solids, {faces} faces")


if __name__ == "__main__":
    main(sys.argv[1])
