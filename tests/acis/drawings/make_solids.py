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


def sat_body(points, edges, faces):
    """The SAT lines of one body from its corners, its edges (start, end, the curve's record after its
    pointers and the curve's parameter at the end, at the start 0) and its faces (the surface's record
    after its pointers and the loop's edges, each with whether the loop runs it backwards). In a solid
    each edge is met by two faces running it opposite ways (partner coedges); in a sheet by one."""
    nf, ne, nv = len(faces), len(edges), len(points)
    coedges = [(f, e, back) for f, (_, loop) in enumerate(faces) for e, back in loop]
    first_face, first_loop = 3, 3 + nf
    first_surface = first_loop + nf
    first_coedge = first_surface + nf
    first_edge = first_coedge + len(coedges)
    first_vertex = first_edge + ne
    first_curve = first_vertex + nv
    first_point = first_curve + ne
    records = ["body $-1 -1 $-1 $1 $-1 $-1 #", "lump $-1 -1 $-1 $-1 $2 $0 #",
               "shell $-1 -1 $-1 $-1 $-1 $%d $-1 $1 #" % first_face]
    for f in range(nf):
        following = "$%d" % (first_face + f + 1) if f + 1 < nf else "$-1"
        records.append(f"face $-1 -1 $-1 {following} ${first_loop + f} $2 $-1 ${first_surface + f} forward single #")
    starts = []
    for f, (_, loop) in enumerate(faces):
        start = sum(len(l) for _, l in faces[:f])
        starts.append(start)
        records.append(f"loop $-1 -1 $-1 $-1 ${first_coedge + start} ${first_face + f} #")
    records += [surface for surface, _ in faces]
    for i, (f, e, back) in enumerate(coedges):
        size, start = len(faces[f][1]), starts[f]
        at = i - start
        following, previous = start + (at + 1) % size, start + (at - 1) % size
        partner = next((j for j, (g, d, _) in enumerate(coedges) if d == e and j != i), None)
        partner = "$-1" if partner is None else "$%d" % (first_coedge + partner)
        records.append(f"coedge $-1 -1 $-1 ${first_coedge + following} ${first_coedge + previous} "
                       f"{partner} ${first_edge + e} {'reversed' if back else 'forward'} "
                       f"${first_loop + f} $-1 #")
    for e, (a, b, _, end) in enumerate(edges):
        coedge = next(i for i, (_, d, _) in enumerate(coedges) if d == e)
        records.append(f"edge $-1 -1 $-1 ${first_vertex + a} 0 ${first_vertex + b} {end!r} ${first_coedge + coedge} "
                       f"${first_curve + e} forward @7 unknown #")
    for v in range(nv):
        edge = next(e for e, (a, b, _, _) in enumerate(edges) if v in (a, b))
        records.append(f"vertex $-1 -1 $-1 ${first_edge + edge} ${first_point + v} #")
    records += [curve for _, _, curve, _ in edges]
    records += ["point $-1 -1 $-1 %r %r %r #" % p for p in points]
    header = ["700 0 1 0 ", "@8 Vellomar @12 ACIS 32.0 NT @24 Sat Jan  2 03:14:48 2027 ",
              "1 9.9999999999999995e-007 1e-010 "]
    return header + records + ["End-of-ACIS-data "]


def with_transform(lines, transform):
    """The SAT lines of sat_body() with the body placed by a transform: the rows of its matrix, the
    offset and the scale (p' = scale (p M) + offset), a record of its own before the end marker."""
    lines = list(lines)
    lines[3] = lines[3].replace("$-1 #", "$%d #" % (len(lines) - 4))
    return lines[:-1] + [f"transform $-1 -1 {transform} no_rotate no_reflect no_shear #"] + lines[-1:]


def numbers(values):
    return " ".join("%r" % float(v) for v in values)


def spline_top_sat(sheet=False):
    """A box over x 0 to 2, y 0 to 1 whose top is the B-spline face z = 1 + x y / 2 + y^2: cubic in
    u (x = 2 u), quadratic in v (y = v), its control points (2 i / 3, j / 2, 1 + i j / 6 + [j = 2])
    written u running fastest. The top's edges: straight at y 0, a rational quadratic (weights 1)
    at x 2, a cubic at y 1 and a quadratic at x 0, both exact B-spline curves (exactcur); the other
    faces are flat. `sheet`: the top face alone, an open sheet."""
    poles = [(2 * i / 3, j / 2, 1 + i * j / 6 + (j == 2)) for j in range(3) for i in range(4)]
    surface = ("spline-surface $-1 -1 $-1 forward { exactsur full nubs 3 2 open open none none 2 2 0 3 1 3 0 2 1 2 "
               + " ".join(numbers(p) for p in poles) + " 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #")
    points = [(0, 0, 0), (2, 0, 0), (2, 1, 0), (0, 1, 0), (0, 0, 1), (2, 0, 1), (2, 1, 3), (0, 1, 2)]

    def straight(a, b):
        d = [q - p for p, q in zip(points[a], points[b])]
        length = sum(c * c for c in d) ** 0.5
        return (a, b, f"straight-curve $-1 -1 $-1 {numbers(points[a])} {numbers(c / length for c in d)} I I #",
                length)

    def exact(kind, degree, controls, weights=None):
        knots = f"0 {degree} 1 {degree}"
        data = " ".join(numbers(c) + (" %r" % float(w) if weights else "") for c, w in
                        zip(controls, weights or [None] * len(controls)))
        return (f"intcurve-curve $-1 -1 $-1 forward {{ exactcur full {kind} {degree} open 2 {knots} {data} 0 "
                "null_surface null_surface nullbs nullbs I I 0 0 0 F 0 F 1 } I I #")

    edge_list = [(0, 1), (1, 2), (2, 3), (3, 0), (0, 4), (1, 5), (2, 6), (3, 7)]
    edges = [straight(a, b) for a, b in edge_list]
    edges.append(straight(4, 5))
    edges.append((5, 6, exact("nurbs", 2, [(2, 0, 1), (2, 0.5, 1.5), (2, 1, 3)], [1, 1, 1]), 1.0))
    edges.append((6, 7, exact("nubs", 3, [(2, 1, 3), (4 / 3, 1, 8 / 3), (2 / 3, 1, 7 / 3), (0, 1, 2)]), 1.0))
    edges.append((4, 7, exact("nubs", 2, [(0, 0, 1), (0, 0.5, 1), (0, 1, 2)]), 1.0))

    def plane(origin, normal, u):
        return f"plane-surface $-1 -1 $-1 {numbers(origin)} {numbers(normal)} {numbers(u)} forward_v I I I I #"

    top = (surface, [(8, False), (9, False), (10, False), (11, True)])
    if sheet:
        used = sorted({e for e, _ in top[1]})
        corners = sorted({v for e in used for v in edges[e][:2]})
        renumber = {v: i for i, v in enumerate(corners)}
        sheet_edges = [(renumber[edges[e][0]], renumber[edges[e][1]], edges[e][2], edges[e][3]) for e in used]
        body = sat_body([points[v] for v in corners], sheet_edges,
                        [(surface, [(used.index(e), back) for e, back in top[1]])])
        return with_transform(body, "1 0 0 0 1 0 0 0 1 0 0 5 1")  # moved up by 5
    faces = [
        (plane((0, 0, 0), (0, 0, -1), (1, 0, 0)), [(3, True), (2, True), (1, True), (0, True)]),
        (plane((0, 0, 0), (0, -1, 0), (1, 0, 0)), [(0, False), (5, False), (8, True), (4, True)]),
        (plane((2, 0, 0), (1, 0, 0), (0, 1, 0)), [(1, False), (6, False), (9, True), (5, True)]),
        (plane((0, 1, 0), (0, 1, 0), (1, 0, 0)), [(2, False), (7, False), (10, True), (6, True)]),
        (plane((0, 0, 0), (-1, 0, 0), (0, 1, 0)), [(4, False), (11, False), (7, True), (3, False)]),
        top,
    ]
    return sat_body(points, edges, faces)


def spline_top():
    """R2010 (SAT): the box with a B-spline top of spline_top_sat() on layer SOLIDS, and its top
    alone as a SURFACE moved up by 5 on layer SHEET."""
    doc = ezdxf.new("R2010")
    doc.layers.add("SOLIDS", color=3)
    doc.layers.add("SHEET", color=5)
    msp = doc.modelspace()
    msp.add_3dsolid(dxfattribs={"layer": "SOLIDS"}).sat = spline_top_sat()
    msp.add_surface(dxfattribs={"layer": "SHEET"}).sat = spline_top_sat(sheet=True)
    return doc


def beside_a_face():
    """R2018 (SAB): the boxes of drawing() beside a 3DFACE on layer SOLIDS, the square from (0, 0, 0)
    to (1, 1, 0)."""
    doc = drawing("R2018")
    doc.modelspace().add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], dxfattribs={"layer": "SOLIDS"})
    return doc


if __name__ == "__main__":
    drawing("R2000").saveas(HERE / "boxes_r2000.dxf")
    drawing("R2018").saveas(HERE / "boxes_r2018.dxf")
    drawing("R2018").saveas(HERE / "boxes_r2018_binary.dxf", fmt="bin")
    cylinders().saveas(HERE / "cylinders_r2010.dxf")
    beside_a_face().saveas(HERE / "boxes_beside_a_face_r2018.dxf")
    spline_top().saveas(HERE / "spline_top_r2010.dxf")
