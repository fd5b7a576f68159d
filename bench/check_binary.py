#!/usr/bin/python3
"""Checks a binary drawing of make_drawing against its ASCII form with ezdxf: the same groups in the
same order with the same values (reals and integers compared as numbers), and ezdxf.readfile loads
both to the same entities, block by block. The two-byte layout declares AC1015 where the ASCII
form says AC1009; that one group may differ. Exit status 0 when they agree, 1 with the first
difference otherwise.

usage: check_binary.py ASCII.dxf BINARY.dxf

Run it with Debian's /usr/bin/python3: python3-ezdxf is importable there only.
"""
import io
import itertools
import struct
import sys

import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader

# The one group the two-byte layout changes: readers choose the code width by the version.
VERSIONS = {("AC1009", "AC1009"), ("AC1009", "AC1015")}


def same_value(text, value):
    if isinstance(value, float):
        return float(text) == value
    if isinstance(value, int):
        return int(text) == value
    return text == value


def compare_groups(ascii_path, binary_path):
    with open(ascii_path, encoding="cp1252") as stream:
        ascii_tags = ascii_tags_loader(stream)
        with open(binary_path, "rb") as binary:
            binary_tags = binary_tags_loader(binary.read())
        count = 0
        previous = None
        for a, b in itertools.zip_longest(ascii_tags, binary_tags):
            if a is None or b is None:
                return "the %s form ends after %d groups" % ("ASCII" if a is None else "binary", count)
            count += 1
            if a.code != b.code:
                return "group %d: code %d in ASCII, %d in binary" % (count, a.code, b.code)
            version = previous == (9, "$ACADVER") and (a.value, b.value) in VERSIONS
            if not version and not same_value(a.value, b.value):
                return "group %d (code %d): %r in ASCII, %r in binary" % (count, a.code, a.value, b.value)
            previous = (a.code, a.value)
    return count


IGNORED = {"handle", "owner"}  # given by ezdxf on loading, not read from the drawing


def entities(doc):
    for block in doc.blocks:
        for entity in block:
            attributes = {k: v for k, v in entity.dxfattribs().items() if k not in IGNORED}
            xdata = []
            if entity.xdata is not None:
                for name in sorted(entity.xdata.data):
                    xdata.append((name, [tuple(tag) for tag in entity.get_xdata(name)]))
            yield block.name, entity.dxftype(), attributes, xdata


def compare_documents(ascii_path, binary_path):
    # ezdxf's document model depends on the declared version (an R12 document has no 3DSOLID
    # layers), so the ASCII form is read as the version the binary form declares.
    b_doc = ezdxf.readfile(binary_path)
    with open(ascii_path, encoding="cp1252") as stream:
        text = stream.read()
    if b_doc.acad_release != "R12":
        text = text.replace("$ACADVER\n  1\nAC1009\n", "$ACADVER\n  1\n%s\n" % b_doc.dxfversion, 1)
    a_doc = ezdxf.read(io.StringIO(text))
    count = 0
    for a, b in itertools.zip_longest(entities(a_doc), entities(b_doc)):
        if a != b:
            return "entity %d differs: %r in ASCII, %r in binary" % (count + 1, a, b)
        count += 1
    return count


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[5])
    try:
        groups = compare_groups(argv[1], argv[2])
        if isinstance(groups, str):
            sys.exit("check_binary.py: " + groups)
        count = compare_documents(argv[1], argv[2])
    except (ezdxf.DXFError, OSError, ValueError, struct.error) as error:
        sys.exit("check_binary.py: ezdxf cannot read the drawings: %s" % error)
    if isinstance(count, str):
        sys.exit("check_binary.py: " + count)
    print("same %d groups, same %d entities" % (groups, count))


if __name__ == "__main__":
    main(sys.argv)
