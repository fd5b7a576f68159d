"""Makes a large drawing of ACIS solids out of the solids case's R2018 drawing, without ezdxf (which
takes minutes for each 10,000 solids it writes as SAB): its 3DSOLIDs and their ACDSDATA records
repeated COPIES times under new handles, optionally with the records in reverse order (the worst
order for a reader that follows the entities).

    python3 replicate_solids.py IN.dxf OUT.dxf COPIES [--reversed]
"""
import sys


def sections(lines):
    """The first and last line of each section's items, by name."""
    found, i = {}, 0
    while i + 3 < len(lines):
        if lines[i].strip() == "0" and lines[i + 1] == "SECTION":
            j = i + 4
            while not (lines[j].strip() == "0" and lines[j + 1] == "ENDSEC"):
                j += 2
            found[lines[i + 3]] = (i + 4, j)
            i = j
        i += 2
    return found


def items(lines, begin, end):
    """The groups before the first item, then each item's lines."""
    head, result = [], []
    for i in range(begin, end, 2):
        if lines[i].strip() == "0":
            result.append([])
        (result[-1] if result else head).extend(lines[i:i + 2])
    return head, result


def rehandle(item, code, copy):
    item = list(item)
    for i in range(0, len(item), 2):
        if item[i].strip() == code:
            item[i + 1] = format(int(item[i + 1], 16) + copy * 0x100000, "X")
            break
    return item


def main(source, target, copies, reverse):
    text = open(source, newline="").read()
    eol = "\r\n" if "\r\n" in text[:200] else "\n"
    lines = text.split(eol)
    found = sections(lines)
    (ent_begin, ent_end), (acds_begin, acds_end) = found["ENTITIES"], found["ACDSDATA"]
    ent_head, entities = items(lines, ent_begin, ent_end)
    acds_head, records = items(lines, acds_begin, acds_end)
    solid_data = [r for r in records if r[1] == "ACDSRECORD" and "ASM_Data" in r]
    other_records = [r for r in records if not (r[1] == "ACDSRECORD" and "ASM_Data" in r)]
    new_entities = [e for e in entities if e[1] != "3DSOLID"]
    new_records = []
    for copy in range(copies):
        new_entities += [rehandle(e, "5", copy) for e in entities if e[1] == "3DSOLID"]
        new_records += [rehandle(r, "320", copy) for r in solid_data]
    if reverse:
        new_records.reverse()
    out = (lines[:ent_begin] + ent_head + [l for e in new_entities for l in e] + lines[ent_end:acds_begin] +
           acds_head + [l for r in other_records + new_records for l in r] + lines[acds_end:])
    open(target, "w", newline="").write(eol.join(out))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), "--reversed" in sys.argv[4:])
