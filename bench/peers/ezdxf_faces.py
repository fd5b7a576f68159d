#!/usr/bin/python3
"""The yardstick of the face benchmark: reads a drawing's 3DFACEs with ezdxf and writes the same
POV-Ray text vellomar-cli writes for them, one mesh of two triangles per face.

usage: ezdxf_faces.py DRAWING.dxf OUTPUT.inc

Run it with Debian's /usr/bin/python3: python3-ezdxf is importable there only.
"""
import sys

import ezdxf

INDENT1 = " " * 5
INDENT2 = " " * 10


def number(value):
    # the converter's double format: at most 15 significant digits, no point on whole values
    text = "%.15g" % value
    return "0" if text == "-0" else text


def vertex(corner):
    x, y, z = corner
    return "%s<%s, %s, %s>\n" % (INDENT2, number(x), number(z), number(y))


def surface(layer):
    if layer == "GLASS":
        return INDENT1 + "material { GLASS }\n"
    if layer == "0":
        return ""
    return INDENT1 + "texture { " + layer + " }\n"


def face_text(face):
    # triangles from DXF corners 2, 1, 3 and 1, 3, 4
    c1, c2, c3, c4 = (tuple(face.dxf.get(name)) for name in ("vtx0", "vtx1", "vtx2", "vtx3"))
    slots = (c2, c1, c3, c4)
    doubled = sum(1 for i, s in enumerate(slots) if any(s == t for j, t in enumerate(slots) if j != i))
    if doubled > 2:
        return ""
    parts = ["mesh {\n"]
    for a, b, c in ((0, 1, 2), (1, 2, 3)):
        parts.append(INDENT1 + "triangle {\n")
        parts.append(vertex(slots[a]) + vertex(slots[b]) + vertex(slots[c]))
        parts.append(INDENT1 + "}\n")
    parts.append(surface(face.dxf.layer))
    parts.append("}")
    return "".join(parts)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[3])
    doc = ezdxf.readfile(argv[1])
    faces = 0
    with open(argv[2], "w", newline="", buffering=1 << 20) as out:
        for face in doc.modelspace().query("3DFACE"):
            out.write(face_text(face) + "\r\n")
            faces += 1
    print("wrote %d faces" % faces)


if __name__ == "__main__":
    main(sys.argv)
