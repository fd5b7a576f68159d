"""Writes the ACIS drawings of the solid tests with Debian's python3-ezdxf (run with /usr/bin/python3).

ezdxf writes flat-faced bodies: SAT in groups 1 and 3 up to R2010, SAB in the ACDSDATA section from
R2013 on. Each drawing holds a 2 x 2 x 2 box centred at (10, 0, 0) in red (colour 1) on layer SOLIDS,
and a block BOX of a unit box at the origin on layer 0 colour BYBLOCK, placed by an INSERT at
(0, 10, 0) scaled 3 on layer BLUE (colour 5).
"""
from pathlib import Path

import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import forms

HERE = Path(__file__).parent


def solid(layout, mesh, **attribs):
    entity = layout.add_3dsolid(dxfattribs=attribs)
    acis.export_dxf(entity, [acis.body_from_mesh(mesh)])
    return entity


def drawing(version):
    doc = ezdxf.new(version)
    doc.layers.add("SOLIDS", color=3)
    doc.layers.add("BLUE", color=5)
    msp = doc.modelspace()
    solid(msp, forms.cube().scale_uniform(2).translate(10, 0, 0), layer="SOLIDS", color=1)
    block = doc.blocks.new("BOX")
    solid(block, forms.cube(), layer="0", color=0)
    msp.add_blockref("BOX", (0, 10, 0), dxfattribs={"layer": "BLUE", "xscale": 3, "yscale": 3, "zscale": 3})
    return doc


def cylinder_sat(ratio, transform=None):
    """The SAT lines of a cylinder 1 across (its base ellipse's major radius 0.5, minor 0.5 * ratio)
    and 1 high standing on the origin: a side face on a cone without slope, two flat ends, two rim
    edges that close on themselves. ezdxf writes no curved bodies, so these records are written out."""
    r, minor = 0.5, 0.5 * ratio
    records = [
        "body $-1 -1 $-1 $1 $-1 $%s #" % ("25" if transform else "-1"),
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $4 $6 $2 $-1 $9 forward single #",
        "face $-1 -1 $-1 $5 $7 $2 $-1 $10 forward single #",
        "face $-1 -1 $-1 $-1 $8 $2 $-1 $11 forward single #",
        "loop $-1 -1 $-1 $12 $13 $3 #",
        "loop $-1 -1 $-1 $-1 $14 $4 #",
        "loop $-1 -1 $-1 $-1 $15 $5 #",
        f"cone-surface $-1 -1 $-1 0 0 0 0 0 1 {r} 0 0 {ratio} I I 0 1 {r} forward I I I I #",
        "plane-surface $-1 -1 $-1 0 0 1 0 0 1 1 0 0 forward_v I I I I #",
        "plane-surface $-1 -1 $-1 0 0 0 0 0 -1 1 0 0 forward_v I I I I #",
        "loop $-1 -1 $-1 $-1 $16 $3 #",
        "coedge $-1 -1 $-1 $13 $13 $14 $17 reversed $6 $-1 #",
        "coedge $-1 -1 $-1 $14 $14 $13 $17 forward $7 $-1 #",
        "coedge $-1 -1 $-1 $15 $15 $16 $18 reversed $8 $-1 #",
        "coedge $-1 -1 $-1 $16 $16 $15 $18 forward $12 $-1 #",
        "edge $-1 -1 $-1 $19 0 $19 6.2831853071795862 $14 $21 forward @7 unknown #",
        "edge $-1 -1 $-1 $20 0 $20 6.2831853071795862 $15 $22 forward @7 unknown #",
        "vertex $-1 -1 $-1 $17 $23 #",
        "vertex $-1 -1 $-1 $18 $24 #",
        f"ellipse-curve $-1 -1 $-1 0 0 1 0 0 1 {r} 0 0 {ratio} I I #",
        f"ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 {r} 0 0 {ratio} I I #",
        f"point $-1 -1 $-1 {r} 0 1 #",
        f"point $-1 -1 $-1 {r} 0 0 #",
    ]
    if transform:
        records.append("transform $-1 -1 %s no_rotate no_reflect no_shear #" % transform)
    header = ["700 0 1 0 ", "@8 Vellomar @12 ACIS 32.0 NT @24 Sat Jan  2 03:14:48 2027 ",
              "1 9.9999999999999995e-007 1e-010 "]
    return header + records + ["End-of-ACIS-data "]


def square_region_sat():
    """The SAT lines of a REGION: one flat face, double-sided, bounded by a square of side 2 at
    z 0 from (0, 0) to (2, 2)."""
    records = [
        "body $-1 -1 $-1 $1 $-1 $-1 #",
        "lump $-1 -1 $-1 $-1 $2 $0 #",
        "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #",
        "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward double out #",
        "loop $-1 -1 $-1 $-1 $6 $3 #",
        "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #",
        "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #",
        "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #",
        "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #",
        "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #",
        "edge $-1 -1 $-1 $14 0 $15 2 $6 $18 forward @7 unknown #",
        "edge $-1 -1 $-1 $15 0 $16 2 $7 $19 forward @7 unknown #",
        "edge $-1 -1 $-1 $16 0 $17 2 $8 $20 forward @7 unknown #",
        "edge $-1 -1 $-1 $17 0 $14 2 $9 $21 forward @7 unknown #",
        "vertex $-1 -1 $-1 $10 $22 #",
        "vertex $-1 -1 $-1 $11 $23 #",
        "vertex $-1 -1 $-1 $12 $24 #",
        "vertex $-1 -1 $-1 $13 $25 #",
        "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #",
        "straight-curve $-1 -1 $-1 2 0 0 0 1 0 I I #",
        "straight-curve $-1 -1 $-1 2 2 0 -1 0 0 I I #",
        "straight-curve $-1 -1 $-1 0 2 0 0 -1 0 I I #",
        "point $-1 -1 $-1 0 0 0 #",
        "point $-1 -1 $-1 2 0 0 #",
        "point $-1 -1 $-1 2 2 0 #",
        "point $-1 -1 $-1 0 2 0 #",
    ]
    header = ["700 0 1 0 ", "@8 Vellomar @12 ACIS 32.0 NT @24 Sat Jan  2 03:14:48 2027 ",
              "1 9.9999999999999995e-007 1e-010 "]
    return header + records + ["End-of-ACIS-data "]


def cylinders():
    """R2010 (SAT): a round cylinder at the origin on layer SOLIDS, an elliptical one (minor radius
    0.25) moved by its body's transform to (3, 0, 0), and a square REGION."""
    doc = ezdxf.new("R2010")
    doc.layers.add("SOLIDS", color=3)
    msp = doc.modelspace()
    msp.add_3dsolid(dxfattribs={"layer": "SOLIDS"}).sat = cylinder_sat(1)
    msp.add_3dsolid(dxfattribs={"layer": "SOLIDS"}).sat = cylinder_sat(0.5, "1 0 0 0 1 0 0 0 1 3 0 0 1")
    msp.add_region(dxfattribs={"layer": "SOLIDS"}).sat = square_region_sat()
    return doc


if __name__ == "__main__":
    drawing("R2000").saveas(HERE / "boxes_r2000.dxf")
    drawing("R2018").saveas(HERE / "boxes_r2018.dxf")
    drawing("R2018").saveas(HERE / "boxes_r2018_binary.dxf", fmt="bin")
    cylinders().saveas(HERE / "cylinders_r2010.dxf")
