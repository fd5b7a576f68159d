"""Writes the benchmark's drawing of flat-faced ACIS solids with Debian's python3-ezdxf:

    /usr/bin/python3 make_solids.py COUNT VERSION OUT.dxf     (VERSION R2010: SAT, R2018: SAB)

COUNT solids on a square grid, every other one a box, the rest six-sided prisms, of sizes and
heights that vary from solid to solid, on four layers.
"""
import math
import sys

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import forms


def main(count, version, out):
    doc = ezdxf.new(version)
    for i, colour in enumerate((1, 3, 5, 6)):
        doc.layers.add(f"SOLIDS{i}", color=colour)
    msp = doc.modelspace()
    side = math.ceil(math.sqrt(count))
    box, prism = forms.cube(), forms.cylinder(count=6, radius=0.5, top_center=(0, 0, 1)).translate(0, 0, -0.5)
    for i in range(count):
        x, y = i % side, i // side
        size = 0.5 + (i % 7) / 10
        shape = (box if i % 2 == 0 else prism).copy().scale(size, size, size * (1 + i % 3)).translate(3 * x, 3 * y, 0)
        entity = msp.add_3dsolid(dxfattribs={"layer": f"SOLIDS{i % 4}"})
        acis.export_dxf(entity, [acis.body_from_mesh(shape)])
    doc.saveas(out)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2], sys.argv[3])
