#!/usr/bin/python3
"""Writes the drawings of this folder, one per feature that makes a drawing come out as it looks in
CAD, for the render tests in ../feature_render_test.cpp. Each drawing's picture is checked at known
points: the coordinates below are those the tests look at, so change both together.

    /usr/bin/python3 make_features.py      (Debian's python3-ezdxf; writes the .dxf files beside it)

The drawings are kept in the repository, so the tests need no ezdxf.
"""
import pathlib

import ezdxf

HERE = pathlib.Path(__file__).resolve().parent

# Layers and their colour indices; 30 is orange, beyond the ten colours with a name.
LAYERS = {"RED": 1, "YELLOW": 2, "GREEN": 3, "CYAN": 4, "BLUE": 5, "MAGENTA": 6, "L30": 30}


def new_drawing():
    doc = ezdxf.new("R2010")
    for name, colour in LAYERS.items():
        doc.layers.add(name, color=colour)
    return doc


def square(layout, x, y, size=2.0, z=0.0, **attribs):
    """A flat 3DFACE from (x, y) to (x + size, y + size)."""
    layout.add_3dface([(x, y, z), (x + size, y, z), (x + size, y + size, z), (x, y + size, z)], dxfattribs=attribs)


def colours():
    """Top view, x 0 to 11, y 0 to 5: layer colours, entity colours, BYBLOCK and layer 0 in blocks."""
    doc = new_drawing()
    msp = doc.modelspace()
    byblock = doc.blocks.new("BYBLK")
    square(byblock, 0, 0, layer="0", color=0)
    zero = doc.blocks.new("ZERO")
    square(zero, 0, 0, layer="0")
    square(msp, 0, 0, layer="L30")                        # orange, from the palette
    square(msp, 3, 0, layer="0")                          # white
    square(msp, 6, 0, layer="RED", color=5)               # blue over the layer's red
    square(msp, 9, 0, layer="RED", true_color=0x00FF00)   # green, a true colour
    msp.add_blockref("BYBLK", (0, 3), dxfattribs={"layer": "RED", "color": 6})   # magenta, the reference's
    msp.add_blockref("ZERO", (3, 3), dxfattribs={"layer": "BLUE"})               # blue, the reference's layer
    square(msp, 6, 3, layer="RED")                        # red, by layer
    msp.add_blockref("ZERO", (9, 3), dxfattribs={"layer": "0"})                  # white
    doc.saveas(HERE / "colours.dxf")


def surfaces():
    """Top view, x 0 to 13, y 0 to 9: a polyface mesh, a MESH with a five-sided face, a polygon mesh
    inside a block, and square rings of polygon meshes closed in N and in M."""
    doc = new_drawing()
    msp = doc.modelspace()
    polyface = msp.add_polyface(dxfattribs={"layer": "RED"})
    polyface.append_face([(0, 0, 0), (2, 0, 0), (2, 2, 0), (0, 2, 0)])
    mesh = msp.add_mesh(dxfattribs={"layer": "GREEN"})
    with mesh.edit_data() as data:
        data.vertices = [(3, 0, 0), (5, 0, 0), (5, 2, 0), (4, 2, 0), (3, 2, 0)]
        data.faces = [(0, 1, 2, 3, 4)]
    grid = doc.blocks.new("GRID")
    polymesh = grid.add_polymesh(size=(2, 2), dxfattribs={"layer": "BLUE"})
    for (m, n), point in {(0, 0): (0, 0, 0), (0, 1): (2, 0, 0), (1, 0): (0, 2, 0), (1, 1): (2, 2, 0)}.items():
        polymesh.set_mesh_vertex((m, n), point)
    msp.add_blockref("GRID", (6, 0))
    # A ring around (9, 0)-(13, 4) with its hole (10, 1)-(12, 3): the cell that closes it is its west side.
    outer = [(9, 0, 0), (13, 0, 0), (13, 4, 0), (9, 4, 0)]
    inner = [(10, 1, 0), (12, 1, 0), (12, 3, 0), (10, 3, 0)]
    ring = msp.add_polymesh(size=(2, 4), dxfattribs={"layer": "YELLOW"})
    for n in range(4):
        ring.set_mesh_vertex((0, n), inner[n])
        ring.set_mesh_vertex((1, n), outer[n])
    ring.close(m_close=False, n_close=True)
    # The same ring moved up by 5, running along M: four rows of two.
    ring = msp.add_polymesh(size=(4, 2), dxfattribs={"layer": "MAGENTA"})
    for m in range(4):
        ring.set_mesh_vertex((m, 0), (inner[m][0], inner[m][1] + 5, 0))
        ring.set_mesh_vertex((m, 1), (outer[m][0], outer[m][1] + 5, 0))
    ring.close(m_close=True, n_close=False)
    doc.saveas(HERE / "surfaces.dxf")


def thickness():
    """Front view (from the south), x -1 to 28, z -4 to 5: 2D entities with a thickness of 3."""
    doc = new_drawing()
    msp = doc.modelspace()
    walls = {"thickness": 3}
    msp.add_line((0, 0, 0), (2, 0, 0), dxfattribs={"layer": "RED", **walls})
    msp.add_circle((4, 0, 0), 1, dxfattribs={"layer": "GREEN", **walls})
    msp.add_arc((7, 0, 0), 1, 0, 180, dxfattribs={"layer": "BLUE", **walls})
    # From (12, 0) to (12, 2) along a half circle to the east: only the bulge makes it seen from the south.
    msp.add_lwpolyline([(12, 0, 0, 0, 1), (12, 2, 0, 0, 0)], format="xyseb", dxfattribs={"layer": "YELLOW", **walls})
    msp.add_polyline2d([(15, 0), (17, 0)], dxfattribs={"layer": "MAGENTA", **walls})
    msp.add_solid([(18, 0), (20, 0), (18, 1), (20, 1)], dxfattribs={"layer": "CYAN", **walls})
    msp.add_trace([(21, 0), (23, 0), (21, 1), (23, 1)], dxfattribs={"layer": "RED", **walls})
    # Extruded downwards: its object coordinate system turns x over, so the centre -26 lies at x 26.
    msp.add_circle((-26, 0, 0), 1, dxfattribs={"layer": "GREEN", "extrusion": (0, 0, -1), **walls})
    doc.saveas(HERE / "thickness.dxf")


def placement():
    """Top view, x -7 to 11, y -1 to 11: block references placed as CAD places them."""
    doc = new_drawing()
    msp = doc.modelspace()
    unit = doc.blocks.new("UNIT")
    square(unit, 0, 0, size=1, layer="RED")
    based = doc.blocks.new("BASED", base_point=(3, 3))
    square(based, 3, 3, size=1, layer="GREEN")
    msp.add_blockref("BASED", (0, 6))                                                  # at (0, 6)-(1, 7)
    msp.add_blockref("UNIT", (6, 0), dxfattribs={"xscale": 4, "rotation": 90})           # (5, 0)-(6, 4)
    msp.add_blockref("UNIT", (5, 8, 0), dxfattribs={"extrusion": (0, 0, -1)})          # (-6, 8)-(-5, 9)
    grid = msp.add_blockref("UNIT", (-6, 0))                                           # 3 x 2 copies
    grid.grid(size=(2, 3), spacing=(3, 2))
    turned = msp.add_blockref("UNIT", (8, 4), dxfattribs={"rotation": 90})            # (7, 4) and (7, 6)
    turned.grid(size=(1, 2), spacing=(1, 2))
    doc.saveas(HERE / "placement.dxf")


def missing_z():
    """Top view, x 0 to 4, y 0 to 2: an R12 3DFACE without z values, as the oldest versions allow."""
    lines = ["0", "SECTION", "2", "ENTITIES", "0", "3DFACE", "8", "0", "62", "3",
             "10", "0", "20", "0", "11", "2", "21", "0", "12", "2", "22", "2", "13", "0", "23", "2",
             "0", "ENDSEC", "0", "EOF"]
    write_lines("missing_z.dxf", lines)


def write_lines(name, lines):
    """A drawing written line by line: codes right-aligned to three characters, CR LF."""
    (HERE / name).write_text("\r\n".join(f"{line:>3}" if i % 2 == 0 else line
                                          for i, line in enumerate(lines)) + "\r\n")


def mesh_proxy():
    """Top view, x 0 to 4, y 0 to 2: a MESH as AutoCAD 2000 and 2004 save it, with a picture of
    itself (proxy graphics: a byte count in group 92 and the bytes in 310 groups) in its AcDbEntity
    part, before the 92 of AcDbSubDMesh that counts its vertices. Beside it (x 3 to 4) the same
    mesh as a writer without subclass markers saves it."""
    picture = ["92", "48", "310", "30000000" + "00" * 20, "310", "00" * 24]
    def mesh(handle, x, markers):
        head = ["0", "MESH", "5", handle] + (["100", "AcDbEntity"] if markers else []) + ["8", "0", "62", "3"]
        own = (["100", "AcDbSubDMesh"] if markers else []) + ["71", "2", "72", "0", "91", "0", "92", "4"]
        for px, py in [(x, 0), (x + 1, 0), (x + 1, 2), (x, 2)]:
            own += ["10", str(px), "20", str(py), "30", "0"]
        own += ["93", "5", "90", "4", "90", "0", "90", "1", "90", "2", "90", "3", "94", "0", "95", "0"]
        return head + picture + own
    lines = (["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC",
              "0", "SECTION", "2", "ENTITIES"] + mesh("2A", 0, True) + mesh("2B", 3, False) +
             ["0", "ENDSEC", "0", "EOF"])
    write_lines("mesh_proxy.dxf", lines)


def sphere():
    """A sphere of radius 5 about the origin made of 3DFACEs, 12 rings of 24, as CAD users draw a
    ball: each face its own corners, the rows at the poles triangles. Faces meet at 15 degrees."""
    import math
    rings, segments = 12, 24
    def point(ring, segment):
        theta, phi = math.pi * ring / rings, 2 * math.pi * segment / segments
        return [round(5 * v, 9) + 0.0 for v in (math.sin(theta) * math.cos(phi), math.sin(theta) * math.sin(phi),
                                               math.cos(theta))]
    lines = ["0", "SECTION", "2", "ENTITIES"]
    for r in range(rings):
        for s in range(segments):
            corners = [point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)]
            lines += ["0", "3DFACE", "8", "0", "62", "3"]
            for i, corner in enumerate(corners):
                for axis, value in enumerate(corner):
                    lines += [str(10 * (axis + 1) + i), repr(value)]
    write_lines("sphere.dxf", lines + ["0", "ENDSEC", "0", "EOF"])


def face_colours():
    """Top view, x 0 to 11, y 0 to 2: a polyface mesh on layer GREEN in blue (colour 5) whose four
    faces are red (1), cyan (4: CAD's 0,255,255), BYLAYER (the layer's green) and BYBLOCK (the
    mesh's blue)."""
    lines = ["0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "1",
             "0", "LAYER", "2", "GREEN", "70", "0", "62", "3", "6", "CONTINUOUS", "0", "ENDTAB", "0", "ENDSEC",
             "0", "SECTION", "2", "ENTITIES",
             "0", "POLYLINE", "8", "GREEN", "62", "5", "66", "1", "10", "0", "20", "0", "30", "0",
             "70", "64", "71", "16", "72", "4"]
    for x in (0, 3, 6, 9):
        for px, py in ((x, 0), (x + 2, 0), (x + 2, 2), (x, 2)):
            lines += ["0", "VERTEX", "8", "GREEN", "10", str(px), "20", str(py), "30", "0", "70", "192"]
    for face, colour in enumerate(["1", "4", "256", "0"]):
        first = 4 * face + 1
        lines += ["0", "VERTEX", "8", "GREEN", "62", colour, "10", "0", "20", "0", "30", "0", "70", "128",
                  "71", str(first), "72", str(first + 1), "73", str(first + 2), "74", str(first + 3)]
    write_lines("face_colours.dxf", lines + ["0", "SEQEND", "0", "ENDSEC", "0", "EOF"])


def wires():
    """Top view, x -1 to 26, y -1 to 3: lines alone, as a plan or a wireframe is drawn: a LINE (red),
    a CIRCLE (green), a closed LWPOLYLINE (blue), a 3D POLYLINE (yellow), a SPLINE by its fit points
    (magenta) and an ARC (cyan), each in its colour on layer 0."""
    lines = ["0", "SECTION", "2", "ENTITIES",
             "0", "LINE", "8", "0", "62", "1", "10", "0", "20", "0", "30", "0", "11", "4", "21", "0", "31", "0",
             "0", "CIRCLE", "8", "0", "62", "3", "10", "8", "20", "1", "30", "0", "40", "1",
             "0", "LWPOLYLINE", "8", "0", "62", "5", "90", "4", "70", "1",
             "10", "11", "20", "0", "10", "13", "20", "0", "10", "13", "20", "2", "10", "11", "20", "2",
             "0", "POLYLINE", "8", "0", "62", "2", "66", "1", "70", "8",
             "0", "VERTEX", "8", "0", "10", "15", "20", "0", "30", "0", "70", "32",
             "0", "VERTEX", "8", "0", "10", "17", "20", "2", "30", "0", "70", "32", "0", "SEQEND",
             "0", "SPLINE", "8", "0", "62", "6", "70", "8", "71", "3", "74", "3",
             "11", "19", "21", "0", "31", "0", "11", "20", "21", "1", "31", "0", "11", "21", "21", "0", "31", "0",
             "0", "ARC", "8", "0", "62", "4", "10", "24", "20", "0", "30", "0", "40", "1", "50", "0", "51", "180",
             "0", "ENDSEC", "0", "EOF"]
    write_lines("wires.dxf", lines)


def view():
    """A box of faces far from the origin, as a CAD user draws it: no camera, no light."""
    doc = new_drawing()
    msp = doc.modelspace()
    x0, y0, z0, x1, y1, z1 = 100, 50, 0, 120, 60, 8
    corners = [(x, y, z) for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    for a, b, c, d in [(0, 1, 3, 2), (4, 5, 7, 6), (0, 1, 5, 4), (2, 3, 7, 6), (0, 2, 6, 4), (1, 3, 7, 5)]:
        msp.add_3dface([corners[a], corners[b], corners[c], corners[d]], dxfattribs={"layer": "GREEN"})
    doc.saveas(HERE / "view.dxf")


def unread():
    """Surfaces kept as ACIS data, which the converter names in a warning, beside one face."""
    doc = new_drawing()
    msp = doc.modelspace()
    square(msp, 0, 0, layer="RED")
    msp.add_3dsolid()
    msp.add_3dsolid()
    msp.add_region()
    msp.add_body()
    doc.saveas(HERE / "unread.dxf")


def box(layout, x, y, size=2.0, **attribs):
    """A 3DSOLID box from (x, y, 0) to (x + size, y + size, size), as ACIS data."""
    from ezdxf.acis import api as acis
    from ezdxf.render import forms

    mesh = forms.cube().scale_uniform(size).translate(x + size / 2, y + size / 2, size / 2)
    entity = layout.add_3dsolid(dxfattribs=attribs)
    acis.export_dxf(entity, [acis.body_from_mesh(mesh)])
    return entity


def solids():
    """Top view, x 0 to 8, y 0 to 2: ACIS solids (SAB in the ACDSDATA section of R2018), coloured by
    layer, by the entity and, in a block, by the reference."""
    doc = ezdxf.new("R2018")
    for name, colour in LAYERS.items():
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    block = doc.blocks.new("SOLIDBOX")
    box(block, 0, 0, layer="0", color=0)
    box(msp, 0, 0, layer="RED")                         # red
    box(msp, 3, 0, layer="GREEN", color=5)              # blue
    msp.add_blockref("SOLIDBOX", (6, 0), dxfattribs={"layer": "YELLOW", "color": 6})  # magenta
    doc.saveas(HERE / "solids.dxf")


def solid_faces():
    """Top view, x 0 to 2, y 0 to 2: a box in SAT (R2010) on layer RED whose top face carries a
    colour attribute of its own, green."""
    doc = new_drawing()
    entity = box(doc.modelspace(), 0, 0, layer="RED")
    lines = list(entity.sat)
    records = [i for i, line in enumerate(lines) if line.rstrip().endswith("#")]
    top_surface = next(n for n, i in enumerate(records)
                       if lines[i].startswith("plane-surface") and lines[i].split()[7:10] == ["0", "0", "1"])
    face = next(n for n, i in enumerate(records) if lines[i].startswith("face") and lines[i].split()[8] == f"${top_surface}")
    colour = len(records)
    fields = lines[records[face]].split()
    fields[1] = f"${colour}"
    lines[records[face]] = " ".join(fields)
    lines.insert(records[-1] + 1, f"color-adesk-attrib $-1 -1 $-1 $-1 ${face} 3 #")
    entity.sat = lines
    doc.saveas(HERE / "solid_faces.dxf")


def spline_solid():
    """Front view, x 0 to 4, z 0 to 12: the box of ../../acis/drawings/make_solids.py whose top is a
    B-spline face, on layer GREEN, turned by its body's transform so that its curved edge
    z = 1 + y + y^2 faces the south, and scaled 4: from the south its top rises from 4 at x 0 to 12
    at x 4, through 7 at x 2 (the chord of its ends passes at 8)."""
    import sys
    sys.path.insert(0, str(HERE.parent.parent / "acis" / "drawings"))
    import make_solids

    doc = new_drawing()
    lines = make_solids.with_transform(make_solids.spline_top_sat(), "0 -1 0 1 0 0 0 0 1 0 0 0 4")
    doc.modelspace().add_3dsolid(dxfattribs={"layer": "GREEN"}).sat = lines
    doc.saveas(HERE / "spline_solid.dxf")


if __name__ == "__main__":
    for make in (colours, surfaces, thickness, placement, missing_z, mesh_proxy, sphere, face_colours, wires, view,
                 unread, solids, solid_faces, spline_solid):
        make()
