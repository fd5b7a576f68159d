#!/usr/bin/env python3
"""Writes the seed corpus of the fuzzing targets into corpus/: small whole drawings, one feature
each, so that the fuzzer starts from every path of the converter; the example drawings join them.
Plain Python: python3 fuzz/make_seeds.py."""

import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def lines(*pairs):
    out = []
    for code, value in pairs:
        out.append(f"{code:>3}" if code < 1000 else str(code))
        out.append(str(value))
    return out


def xdata(*items):
    """The program's extended data: braces as control strings, numbers as reals, words as strings."""
    pairs = [(1001, "RAYXDATA001")]
    for item in items:
        if item in ("{", "}"):
            pairs.append((1002, item))
        elif isinstance(item, (int, float)):
            pairs.append((1040, item))
        else:
            pairs.append((1000, item))
    return lines(*pairs)


def face(layer, x=0):
    return lines((0, "3DFACE"), (8, layer), (10, x), (20, 0), (30, 0), (11, x + 1), (21, 0), (31, 0),
                 (12, x + 1), (22, 1), (32, 0), (13, x), (23, 1), (33, 0))


def drawing(entities, blocks=(), layers=("WALL",)):
    out = lines((0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"))
    for number, layer in enumerate(layers, 1):
        out += lines((0, "LAYER"), (2, layer), (70, 0), (62, number))
    out += lines((0, "ENDTAB"), (0, "ENDSEC"), (0, "SECTION"), (2, "BLOCKS"))
    for name, content in blocks:
        out += lines((0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, 0), (20, 0), (30, 0)) + content
        out += lines((0, "ENDBLK"), (8, "0"))
    out += lines((0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES")) + entities
    out += lines((0, "ENDSEC"), (0, "EOF"))
    return "\r\n".join(out) + "\r\n"


def solid(layer, *items):
    return lines((0, "3DSOLID"), (8, layer)) + xdata(*items)


def mesh(m, n):
    out = lines((0, "POLYLINE"), (8, "WALL"), (66, 1), (70, 16), (71, m), (72, n))
    for r in range(m):
        for c in range(n):
            out += lines((0, "VERTEX"), (8, "WALL"), (10, c), (20, r), (30, (r * c) % 3), (70, 64))
    return out + lines((0, "SEQEND"), (8, "WALL"))


def path(keyword, frames, points):
    out = lines((0, "POLYLINE"), (8, "PATHS"), (66, 1), (70, 8)) + xdata(keyword, "{", frames, "}")
    for x, y, z in points:
        out += lines((0, "VERTEX"), (8, "PATHS"), (10, x), (20, y), (30, z))
    return out + lines((0, "SEQEND"), (8, "PATHS"))


MOVE = ("translate", "{", 0, 0, 0, 1, 2, 3, "}")
SEEDS = {
    "faces.dxf": drawing(face("WALL") + face("GLASS", 2) + face("0", 4), layers=("WALL", "GLASS")),
    "mesh.dxf": drawing(mesh(3, 4)),
    "blocks.dxf": drawing(
        lines((0, "INSERT"), (8, "WALL"), (2, "CHAIR"), (10, 1), (20, 2), (30, 0), (41, 2), (50, 30)),
        blocks=[("CHAIR", face("WALL")), ("TABLE", lines((0, "INSERT"), (8, "0"), (2, "CHAIR")))]),
    "primitives.dxf": drawing(
        solid("WALL", "sphere", "{", 0, 0, 0, 1, "}")
        + solid("WALL", "box", "{", 0, 0, 0, 1, 1, 0, 2, "rotate", "{", "z", 30, "}", "}")
        + solid("WALL", "cone", "{", 0, 0, 0, 0, 0, 2, 1, "scale", "{", 2, "}", "}")
        + solid("WALL", "cylinder", "{", 0, 0, 0, 0, 0, 2, 1, *MOVE, "}")
        + solid("WALL", "torus", "{", 2, 0.5, "photons", "{", 1, 1, 0, 1, "}", "}")
        + solid("0", "text", "{", "Hi", 0.2, 0, 0, 0, "}")
        + solid("0", "light_source", "{", 5, 5, 5, 10, 2, "White", "}")),
    "profiles.dxf": drawing(
        solid("WALL", "prism", "{", 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, "}")
        + solid("WALL", "lathe", "{", 0, 0, 0, 0, 1, 1, 0, 0, 2, 1, 0, 1, 2, 0, "}")),
    "groups.dxf": drawing(solid(
        "WALL", "difference", "{", "union", "{", "box", "{", 0, 0, 0, 1, 1, 0, 1, "}", "sphere", "{", 0, 0, 0, 1,
        "}", "}", "cylinder", "{", 0, 0, 0, 0, 0, 1, 0.5, "}", *MOVE, "}")),
    "camera.dxf": drawing(
        lines((0, "POINT"), (8, "0"), (10, 0), (20, 0), (30, 0))
        + xdata("camera", "{", 0, -10, 2, 0, 0, 0, 0, 0, 1, 45, "right x*4/3", "}")
        + lines((0, "POINT"), (8, "0"), (10, 1), (20, 2), (30, 0)) + xdata("tpoint", "{", "}")
        + face("WALL")),
    "paths.dxf": drawing(
        path("cpath", 3, [(0, -9, 2), (9, 0, 2), (0, 9, 2)]) + path("tpath", 3, [(0, 0, 0)] * 3)
        + path("svpath", 3, [(0, 0, 1)] * 3) + face("WALL")),
}


# The binary form of a value by its group code's range: strings end with NUL, then doubles,
# 16-bit, 32-bit and 64-bit integers and one-byte booleans (the DXF reference's table).
BINARY_KINDS = [((10, 59), "d"), ((60, 79), "h"), ((90, 99), "i"), ((110, 149), "d"), ((160, 169), "q"),
                ((170, 179), "h"), ((210, 239), "d"), ((270, 289), "h"), ((290, 299), "?"), ((310, 319), "chunk"),
                ((370, 389), "h"), ((400, 409), "h"), ((420, 429), "i"), ((440, 459), "i"), ((460, 469), "d"),
                ((1004, 1004), "chunk"), ((1010, 1059), "d"), ((1060, 1070), "h"), ((1071, 1071), "i")]


def binary(text):
    """The drawing as binary DXF with two-byte group codes (the layout from R13 on)."""
    items = text.split("\r\n")[:-1]
    out = bytearray(b"AutoCAD Binary DXF\r\n\x1a\x00")
    for code_text, value in zip(items[0::2], items[1::2]):
        code = int(code_text)
        out += struct.pack("<H", code)
        kind = next((k for (low, high), k in BINARY_KINDS if low <= code <= high), None)
        if kind is None:
            out += value.encode("latin-1") + b"\x00"
        elif kind == "chunk":
            data = bytes.fromhex(value)
            out += struct.pack("<B", len(data)) + data
        elif kind == "?":
            out += struct.pack("<B", int(value))
        else:
            out += struct.pack("<" + kind, float(value) if kind == "d" else int(value))
    return bytes(out)


# ACIS solids, regions and surfaces: SAT text in the entity up to R2010, SAB bytes in the ACDSDATA
# section from R2013 on. Each seed holds entities taken whole from the drawings of the tests, in a
# drawing of their own small enough for the fuzzing runs: flat bodies written by ezdxf
# (tests/acis/drawings), curved ones from CAD (tests/corpus), B-spline faces and edges and a face
# colour written out by the scripts of the tests.
ROOT = HERE.parent
ACIS_SEEDS = {
    "acis_sat_box.dxf": ("tests/acis/drawings/boxes_r2000.dxf", ["35"]),
    "acis_sab_box.dxf": ("tests/acis/drawings/boxes_r2018.dxf", ["35"]),
    "acis_sat_cylinders_region.dxf": ("tests/acis/drawings/cylinders_r2010.dxf", ["30", "31", "32"]),
    "acis_sat_cone.dxf": ("tests/corpus/ezdxf__3dsolids.dxf", ["9D"]),
    "acis_sat_box_torus.dxf": ("tests/corpus/ezdxf__3dsolids.dxf", ["A6"]),
    "acis_sat_torus_r2000.dxf": ("tests/corpus/ezdxf__torus_r2000.dxf", ["9C"]),
    "acis_sat_torus_r2010.dxf": ("tests/corpus/ezdxf__torus_r2010.dxf", ["9C"]),
    "acis_sab_sphere.dxf": ("tests/corpus/ezdxf__xref_sphere.dxf", ["9C"]),
    "acis_sat_face_colour.dxf": ("tests/render/features/solid_faces.dxf", ["36"]),
    "acis_sat_spline_top.dxf": ("tests/acis/drawings/spline_top_r2010.dxf", ["31", "32"]),
}


def items(path):
    """The (code, value) items of an ASCII drawing."""
    text = (ROOT / path).read_text(encoding="latin-1").splitlines()
    return [(int(text[i]), text[i + 1]) for i in range(0, len(text) - 1, 2)]


def records(items_):
    """The drawing's items cut at every group 0."""
    out = []
    for code, value in items_:
        if code == 0:
            out.append([])
        if out:
            out[-1].append((code, value))
    return out


def acis_seed(path, handles):
    """The entities of these handles and their ACDSDATA records, in a drawing of their own."""
    all_records = records(items(path))
    entities = [r for h in handles for r in all_records if (5, h) in r and r[0][1] != "ACDSRECORD"]
    data = [r for r in all_records if r[0][1] == "ACDSRECORD" and any((320, h) in r for h in handles)]
    out = lines((0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "SOLIDS"), (70, 0),
                (62, 3), (0, "ENDTAB"), (0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES"))
    for record in entities:
        out += lines(*[(c, v) for c, v in record if c != 330])
    out += lines((0, "ENDSEC"))
    if data:
        out += lines((0, "SECTION"), (2, "ACDSDATA"), (70, 2), (71, 2))
        for record in data:
            out += lines(*record)
        out += lines((0, "ENDSEC"))
    out += lines((0, "EOF"))
    return "\r\n".join(out) + "\r\n"


BINARY_SEEDS = {"binary_faces.dxf": "faces.dxf", "binary_primitives.dxf": "primitives.dxf",
                "binary_mesh.dxf": "mesh.dxf", "binary_acis_sab_sphere.dxf": "acis_sab_sphere.dxf",
                "binary_acis_sat_cylinders_region.dxf": "acis_sat_cylinders_region.dxf",
                "binary_acis_sat_spline_top.dxf": "acis_sat_spline_top.dxf"}


# Inputs of the render target that hold the choices of a drawing made in-spec (an odd first byte,
# then the choices): a few fixed ones, as random as any.
CHOICE_SEEDS = {f"choices_{n}.bin": bytes([1]) + bytes((n * 97 + i * 31 + (i * i) % 7) % 256 for i in range(96))
                for n in range(1, 7)}


def main():
    CORPUS.mkdir(exist_ok=True)
    for name, content in CHOICE_SEEDS.items():
        (CORPUS / name).write_bytes(content)
    for name, (path, handles) in ACIS_SEEDS.items():
        SEEDS[name] = acis_seed(path, handles)
    for name, text in SEEDS.items():
        (CORPUS / name).write_bytes(text.encode("latin-1"))
    for name, ascii_seed in BINARY_SEEDS.items():
        (CORPUS / name).write_bytes(binary(SEEDS[ascii_seed]))
    for example in ("house.dxf", "flyby.dxf"):
        shutil.copy(HERE.parent / "examples" / example, CORPUS / ("example_" + example))


if __name__ == "__main__":
    main()
