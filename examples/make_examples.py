#!/usr/bin/env python3
"""Writes the example drawings of this folder: house.dxf (a small scene with every kind of object
the converter knows, and a camera) and flyby.dxf (the same house seen from a camera that flies
around it in 24 frames; --flyby FRAMES OUT.dxf writes it in another number of frames). Plain
Python, no DXF library: the files show the DXF layout the converter reads."""

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


class Dxf:
    def __init__(self):
        self.lines = []

    def tag(self, code, value):
        self.lines.append(f"{code:>3}" if code < 1000 else str(code))
        self.lines.append(str(value))

    def entity(self, kind, layer, **groups):
        self.tag(0, kind)
        self.tag(8, layer)
        for code, value in groups.items():
            self.tag(int(code[1:]), value)

    def xdata(self, keyword, *values, groups=()):
        """Extended data: keyword, "{", values (and nested groups), "}"."""
        self.tag(1001, "RAYXDATA001")
        self.tag(1000, keyword)
        self.items(values, groups)

    def items(self, values, groups=()):
        self.tag(1002, "{")
        for v in values:
            self.tag(1040 if isinstance(v, (int, float)) else 1000, v)
        for keyword, inner_values, inner_groups in groups:
            self.tag(1000, keyword)
            self.items(inner_values, inner_groups)
        self.tag(1002, "}")

    def face(self, layer, *corners):
        if len(corners) == 3:
            corners = corners + (corners[2],)
        groups = {}
        for i, (x, y, z) in enumerate(corners):
            groups[f"g{10 + i}"] = x
            groups[f"g{20 + i}"] = y
            groups[f"g{30 + i}"] = z
        self.tag(0, "3DFACE")
        self.tag(8, layer)
        for corner in range(4):
            for axis in (10, 20, 30):
                self.tag(axis + corner, groups[f"g{axis + corner}"])

    def insert(self, layer, block, x, y, z, angle=None, scale=None):
        self.tag(0, "INSERT")
        self.tag(8, layer)
        self.tag(2, block)
        self.tag(10, x)
        self.tag(20, y)
        self.tag(30, z)
        if scale is not None:
            self.tag(41, scale)
            self.tag(42, scale)
            self.tag(43, scale)
        if angle is not None:
            self.tag(50, angle)

    def polyline(self, layer, flags, vertices, keyword=None, frames=None, m=None, n=None):
        self.tag(0, "POLYLINE")
        self.tag(8, layer)
        self.tag(66, 1)
        self.tag(10, 0.0)
        self.tag(20, 0.0)
        self.tag(30, 0.0)
        self.tag(70, flags)
        if m is not None:
            self.tag(71, m)
            self.tag(72, n)
        if keyword:
            self.xdata(keyword, frames)
        for x, y, z in vertices:
            self.tag(0, "VERTEX")
            self.tag(8, layer)
            self.tag(10, x)
            self.tag(20, y)
            self.tag(30, z)
            self.tag(70, 64 if m is not None else 32)
        self.tag(0, "SEQEND")
        self.tag(8, layer)

    def text(self):
        return "\r\n".join(self.lines) + "\r\n"


LAYERS = [("0", 7), ("GROUND", 3), ("WALL", 7), ("ROOF", 1), ("METAL", 8), ("GLASS", 5),
          ("LEAVES", 3), ("TRUNK", 9), ("WATER", 4)]


def header_and_tables(d):
    d.tag(0, "SECTION"); d.tag(2, "HEADER")
    d.tag(9, "$ACADVER"); d.tag(1, "AC1009")
    d.tag(0, "ENDSEC")
    d.tag(0, "SECTION"); d.tag(2, "TABLES")
    d.tag(0, "TABLE"); d.tag(2, "LAYER"); d.tag(70, len(LAYERS))
    for name, colour in LAYERS:
        d.tag(0, "LAYER"); d.tag(2, name); d.tag(70, 0); d.tag(62, colour); d.tag(6, "CONTINUOUS")
    d.tag(0, "ENDTAB")
    d.tag(0, "ENDSEC")


def blocks(d):
    d.tag(0, "SECTION"); d.tag(2, "BLOCKS")
    # A tree: a trunk and a crown, described as parametric objects.
    d.tag(0, "BLOCK"); d.tag(8, "0"); d.tag(2, "TREE"); d.tag(70, 0)
    d.tag(10, 0.0); d.tag(20, 0.0); d.tag(30, 0.0); d.tag(3, "TREE")
    d.entity("3DSOLID", "TRUNK"); d.xdata("cylinder", 0, 0, 0, 0, 0, 1.6, 0.15)
    d.entity("3DSOLID", "LEAVES"); d.xdata("sphere", 0, 0, 2.3, 0.9)
    d.entity("3DSOLID", "LEAVES"); d.xdata("cone", 0, 0, 2.6, 0, 0, 3.8, 0.6)
    d.tag(0, "ENDBLK"); d.tag(8, "0")
    # A grove: a block made of references to another block.
    d.tag(0, "BLOCK"); d.tag(8, "0"); d.tag(2, "GROVE"); d.tag(70, 0)
    d.tag(10, 0.0); d.tag(20, 0.0); d.tag(30, 0.0); d.tag(3, "GROVE")
    d.insert("0", "TREE", 0.0, 0.0, 0.0)
    d.insert("0", "TREE", 1.8, 0.6, 0.0, scale=0.8)
    d.insert("0", "TREE", 0.7, 1.9, 0.0, scale=1.2)
    d.tag(0, "ENDBLK"); d.tag(8, "0")
    # The model space block that every AutoCAD drawing has: recorded by no file.
    d.tag(0, "BLOCK"); d.tag(8, "0"); d.tag(2, "*Model_Space"); d.tag(70, 0)
    d.tag(10, 0.0); d.tag(20, 0.0); d.tag(30, 0.0); d.tag(3, "*Model_Space")
    d.tag(0, "ENDBLK"); d.tag(8, "0")
    d.tag(0, "ENDSEC")


def house(d):
    # Ground, walls and gables as faces; a gable is a triangle whose fourth corner repeats the third.
    d.face("GROUND", (-12, -12, 0), (12, -12, 0), (12, 12, 0), (-12, 12, 0))
    w, l, h, ridge = 6.0, 4.0, 3.0, 4.6
    d.face("WALL", (0, 0, 0), (w, 0, 0), (w, 0, h), (0, 0, h))
    d.face("WALL", (w, 0, 0), (w, l, 0), (w, l, h), (w, 0, h))
    d.face("WALL", (w, l, 0), (0, l, 0), (0, l, h), (w, l, h))
    d.face("WALL", (0, l, 0), (0, 0, 0), (0, 0, h), (0, l, h))
    d.face("WALL", (0, 0, h), (0, l, h), (0, l / 2, ridge))
    d.face("WALL", (w, 0, h), (w, l, h), (w, l / 2, ridge))
    # The roof: a polygon mesh of 3 rows (eave, ridge, eave) by 2 columns.
    roof = [(-0.3, -0.4, h - 0.1), (w + 0.3, -0.4, h - 0.1),
            (-0.3, l / 2, ridge + 0.05), (w + 0.3, l / 2, ridge + 0.05),
            (-0.3, l + 0.4, h - 0.1), (w + 0.3, l + 0.4, h - 0.1)]
    d.polyline("ROOF", 16, roof, m=3, n=2)
    # A chimney (box with a height), a weather vane (cone), a glass ball, a pond (torus moved into place).
    d.entity("3DSOLID", "WALL"); d.xdata("box", 4.4, 2.6, 3.6, 4.9, 3.1, 0, 1.6)
    d.entity("3DSOLID", "METAL"); d.xdata("cone", 1.0, 2.0, 4.6, 1.0, 2.0, 5.4, 0.12)
    d.entity("3DSOLID", "GLASS"); d.xdata("sphere", 8.5, -3.5, 0.8, 0.8)
    d.entity("3DSOLID", "WATER"); d.xdata("torus", 1.4, 0.12, groups=[("translate", (0, 0, 0, -5, 5, 0.12), ())])
    # A lamp post: a union of a pole and a lamp, moved by a translate group and tilted a little.
    d.entity("3DSOLID", "METAL")
    d.xdata("union", groups=[("cylinder", (0, 0, 0, 0, 0, 2.6, 0.07), ()),
                             ("sphere", (0, 0, 2.75, 0.22), ()),
                             ("rotate", ("x", 4), ()),
                             ("translate", (0, 0, 0, -2.0, -2.5, 0), ())])
    # A low garden wall: a prism swept up from an L-shaped outline.
    outline = [(-11, -11), (-11, 11), (-10.6, 11), (-10.6, -10.6), (11, -10.6), (11, -11)]
    points = []
    for x, y in outline:
        points += [x, y, 0]
    d.entity("3DSOLID", "WALL"); d.xdata("prism", 0, 0, 0, 0.7, 0, *points)
    # Trees placed one by one and as a grove.
    d.insert("0", "TREE", 8.0, 6.0, 0.0)
    d.insert("0", "TREE", -6.0, 8.5, 0.0, angle=30, scale=1.3)
    d.insert("0", "GROVE", 4.0, 7.0, 0.0, angle=-15)
    # The sun and a fill light.
    d.entity("POINT", "0", g10=-20.0, g20=-25.0, g30=30.0); d.xdata("light_source", -20, -25, 30, 0, 0, "White")
    d.entity("POINT", "0", g10=15.0, g20=-10.0, g30=8.0); d.xdata("light_source", 15, -10, 8, 0, 0, "Gray50")


def main():
    still = Dxf()
    header_and_tables(still)
    blocks(still)
    still.tag(0, "SECTION"); still.tag(2, "ENTITIES")
    house(still)
    still.entity("POINT", "0", g10=-13.0, g20=-15.0, g30=7.0)
    still.xdata("camera", -13, -15, 7, 0, 0, 0, 0, 0, 1, 48)
    still.entity("POINT", "0", g10=2.0, g20=2.0, g30=1.8); still.xdata("tpoint")
    still.tag(0, "ENDSEC"); still.tag(0, "EOF")
    (HERE / "house.dxf").write_bytes(still.text().encode("ascii"))

    (HERE / "flyby.dxf").write_bytes(flyby_text(24).encode("ascii"))


def flyby_text(frames):
    """The house seen from a camera that flies once around it in the given number of frames."""
    flyby = Dxf()
    header_and_tables(flyby)
    blocks(flyby)
    flyby.tag(0, "SECTION"); flyby.tag(2, "ENTITIES")
    house(flyby)
    orbit = []
    for k in range(frames):
        a = 2 * math.pi * k / frames - 2.3
        orbit.append((round(3 + 17 * math.cos(a), 3), round(2 + 17 * math.sin(a), 3), round(6 + 2 * math.sin(2 * a), 3)))
    flyby.polyline("0", 8, orbit, keyword="cpath", frames=frames)
    flyby.polyline("0", 8, [(3.0, 2.0, 1.8)] * frames, keyword="tpath", frames=frames)
    flyby.tag(0, "ENDSEC"); flyby.tag(0, "EOF")
    return flyby.text()

if __name__ == "__main__":
    # make_examples.py --flyby FRAMES OUT.dxf: only the fly-around, in as many frames as asked
    # (the cluster benchmark's 48); without arguments: the drawings of this folder.
    if len(sys.argv) == 4 and sys.argv[1] == "--flyby":
        pathlib.Path(sys.argv[3]).write_bytes(flyby_text(int(sys.argv[2])).encode("ascii"))
    elif len(sys.argv) == 1:
        main()
    else:
        sys.exit("usage: make_examples.py [--flyby FRAMES OUT.dxf]")
