#!/usr/bin/env python3
"""Writes awkward_names.dxf: a drawing whose layer, block and object names are no POV-Ray
identifiers as they stand (reserved words, names of colors.inc, blanks, "-", "$", a leading digit,
non-ASCII), with a block used inside another block, anonymous blocks, references to blocks that
no file declares, and entities on layers missing from the LAYER table.

    python3 make_awkward_names.py      (writes awkward_names.dxf beside this script)
"""
import os

LAYERS = [("0", 7), ("Red", 1), ("x", 3), ("pi", 4), ("My Layer", 5), ("WALL-1", -6), ("GLASS", 8),
          ("T\u00fcr", 9), ("V_x", 30)]


def face(layer, x, y, z, size=1.0):
    lines = ["0", "3DFACE", "8", layer]
    corners = [(x, y, z), (x + size, y, z), (x + size, y + size, z + size), (x, y + size, z + size)]
    for i, (cx, cy, cz) in enumerate(corners):
        lines += ["1%d" % i, repr(cx), "2%d" % i, repr(cy), "3%d" % i, repr(cz)]
    return lines


def insert(name, layer, x, y, z, rotation=None):
    lines = ["0", "INSERT", "8", layer, "2", name, "10", repr(x), "20", repr(y), "30", repr(z)]
    if rotation is not None:
        lines += ["50", repr(rotation)]
    return lines


def xdata_point(layer, *items):
    lines = ["0", "POINT", "8", layer, "10", "0.0", "20", "0.0", "30", "0.0", "1001", "RAYXDATA001"]
    for item in items:
        if item in ("{", "}"):
            lines += ["1002", item]
        elif isinstance(item, str):
            lines += ["1000", item]
        else:
            lines += ["1040", repr(float(item))]
    return lines


def block(name, entities):
    header = ["0", "BLOCK", "8", "0", "2", name, "70", "1" if name.startswith("*") else "0",
              "10", "0.0", "20", "0.0", "30", "0.0", "3", name]
    return header + entities + ["0", "ENDBLK", "8", "0"]


def drawing():
    lines = ["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC"]
    lines += ["0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", str(len(LAYERS))]
    for name, colour in LAYERS:
        lines += ["0", "LAYER", "2", name, "70", "0", "62", str(colour), "6", "CONTINUOUS"]
    lines += ["0", "ENDTAB", "0", "ENDSEC"]

    lines += ["0", "SECTION", "2", "BLOCKS"]
    lines += block("$Model_Space", [])
    lines += block("*Paper_Space", [])
    lines += block("box", face("Red", 0, 0, 0) + xdata_point("x", "sphere", "{", 0.5, 0.5, 1.5, 0.4, "}"))
    # a block used inside another one; "Later" is defined after the block that refers to it
    lines += block("My Block", insert("box", "My Layer", 2, 0, 0, 45) + face("WALL-1", 0, 2, 0) +
                   insert("Later", "0", 0, 0, 0))
    lines += block("2ND", face("NoTable", 0, 0, 1))
    lines += block("*U1", face("My Layer", 0, 0, 2))
    lines += block("*D1", ["0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0",
                           "11", "1.0", "21", "0.0", "31", "0.0"])
    lines += block("Later", face("pi", 0, 0, 3))
    # a block named like a layer: POV-Ray has one name space for both
    lines += block("pi", face("pi", 1, 1, 1))
    lines += block("K\u00fcche", face("T\u00fcr", 0, 0, 4))
    lines += ["0", "ENDSEC"]

    lines += ["0", "SECTION", "2", "ENTITIES"]
    for i, layer in enumerate(["0", "Red", "x", "GLASS", "T\u00fcr", "V_x", "NoTable2", "Box"]):
        lines += face(layer, -4 + i, -3, 0)
    lines += insert("My Block", "My Layer", 0, 0, 0)
    lines += insert("2ND", "pi", 3, 0, 0)
    lines += insert("*U1", "0", 0, 3, 0)
    lines += insert("*D1", "0", 0, 0, 0)
    lines += insert("Missing", "0", 0, 0, 0)
    lines += insert("Later", "x", -3, 0, 0)
    lines += insert("pi", "pi", 5, 0, 0)
    lines += insert("K\u00fcche", "0", -3, 3, 0)
    lines += xdata_point("0", "light_source", "{", 0, -20, 20, 0, 0, "White", "}")
    lines += xdata_point("My Layer", "sphere", "{", 0, 0, -1, 0.5, "}")
    lines += ["0", "ENDSEC", "0", "EOF"]
    return lines


def main():
    lines = drawing()
    # group codes right-aligned to three characters, as AutoCAD writes them
    out = []
    for i, line in enumerate(lines):
        out.append(line.rjust(3) if i % 2 == 0 and line.lstrip("-").isdigit() else line)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "awkward_names.dxf")
    with open(path, "wb") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
